#include "ui/window/guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/common/lingue.h"

QString guidePath(const QString& programFolder, const QString& language) {
  QDir here(programFolder);
  // The page in the language given, else the Italian one.
  const bool source = language == QLatin1String(kLingue[0].codice);
  const QString pages[] = {source ? QStringLiteral("index.html") : QStringLiteral("index_%1.html").arg(language),
                           QStringLiteral("index.html")};
  for (const QString& page : pages) {
    for (const char* folder : {"guide/", "../share/pintara/guide/"}) {
      const QString candidate = here.filePath(QLatin1String(folder) + page);
      if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    }
  }
  // Found nowhere: the language's page where it belongs, which the message
  // that no browser opened it names.
  return QDir::cleanPath(here.filePath(QStringLiteral("guide/") + pages[0]));
}

QString guidePath() {
  return guidePath(QCoreApplication::applicationDirPath(), QLatin1String(linguaInstallata().codice));
}
