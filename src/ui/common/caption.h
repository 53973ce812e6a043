#pragma once

#include <QCoreApplication>
#include <QString>

// A caption of a control: its object name and its text in the source
// language, Italian, marked for lupdate with the context it is translated
// in, e.g. {"Nuovi_Dati_LAB", QT_TRANSLATE_NOOP("TMenuGEN", "Nuovi dati")}.
struct Caption {
  const char* control;  // the control's object name
  const char* italian;
};

// The caption in the interface's language; the context is the one the
// caption was marked with.
inline QString captionText(const char* context, const Caption& caption) {
  return QCoreApplication::translate(context, caption.italian);
}
