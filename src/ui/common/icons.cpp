/*
 * Builds an icon from the program's resource PNGs at three scales, so Qt can draw the best-fitting
 * one.
 */
#include "ui/common/icons.h"

#include <QString>

QIcon pintaraIcon(const char* name) {
  QIcon icon;
  for (int scale : {1, 2, 4}) {
    // Scale 1 adds no suffix and scale 2 adds "@2x", so one name gives three files.
    QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    icon.addFile(QStringLiteral(":/icons/%1%2.png").arg(QLatin1String(name), suffix));
  }
  return icon;
}
