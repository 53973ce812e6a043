/*
 * Returns the first existing guide page, trying the build-tree place before the install-tree one;
 * if neither exists, the cleaned build-tree path is returned anyway.
 */
#include "ui/guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString guidePath() {
  QDir here(QCoreApplication::applicationDirPath());
  const QString candidates[] = {
      here.filePath(QStringLiteral("guide/index.html")),
      here.filePath(QStringLiteral("../share/pintara/guide/index.html")),
  };
  for (const QString& candidate : candidates) {
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  }
  return QDir::cleanPath(candidates[0]);
}
