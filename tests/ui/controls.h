#pragma once

#include <QTest>
#include <QWidget>

#include "ui/window/image_button.h"

// Window tests find controls by their names, as a user finds them by sight;
// a missing one ends the test at once, naming it.
template <typename T>
T* child(const QWidget& window, const char* name) {
  T* found = window.findChild<T*>(QLatin1String(name));
  if (found == nullptr) qFatal("no control named %s", name);
  return found;
}

inline void clickImage(const QWidget& window, const char* imageButton) {
  QTest::mouseClick(child<ImageButton>(window, imageButton), Qt::LeftButton);
}
