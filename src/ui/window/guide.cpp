#include "ui/window/guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString guidePath(const QString& programFolder) {
  QDir here(programFolder);
  const QString candidates[] = {
      here.filePath(QStringLiteral("guide/index.html")),
      here.filePath(QStringLiteral("../share/pintara/guide/index.html")),
  };
  for (const QString& candidate : candidates) {
    if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
  }
  return QDir::cleanPath(candidates[0]);
}

QString guidePath() { return guidePath(QCoreApplication::applicationDirPath()); }
