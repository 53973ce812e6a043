/*
 * Keeps the recent files in elenco_, loaded from and saved to the "fileRecenti" setting when
 * settings are given. mostra rebuilds the popup menu each time, with one item per file that calls
 * apri with that file's path.
 */
#include "ui/window/file_recenti.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "ui/window/captions.h"

FileRecenti::FileRecenti(QWidget& finestra, QSettings* settings, std::function<void(const std::string&)> apri)
    : settings_(settings), apri_(std::move(apri)), MenuRecenti(new QMenu(&finestra)) {
  MenuRecenti->setObjectName(QStringLiteral("MenuRecenti"));
  if (settings_ != nullptr) {
    elenco_ = settings_->value(QStringLiteral("fileRecenti")).toStringList().mid(0, kMassimo);
  }
}

void FileRecenti::ricorda(const std::string& path) {
  // The path is stored as an absolute path, so the same file reached through different relative
  // paths appears only once.
  QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
  elenco_.removeAll(file);
  elenco_.prepend(file);
  while (elenco_.size() > kMassimo) elenco_.removeLast();
  if (settings_ != nullptr) settings_->setValue(QStringLiteral("fileRecenti"), elenco_);
}

void FileRecenti::mostra(QPoint globale, text::Language lingua) {
  MenuRecenti->clear();
  if (elenco_.isEmpty()) {
    QAction* none = MenuRecenti->addAction(QString::fromUtf8(captionText(kNessunRecente, lingua)));
    none->setObjectName(QLatin1String(kNessunRecente.control));
    none->setEnabled(false);
  }
  for (int i = 0; i < elenco_.size(); ++i) {
    // Items one to nine get the accelerators 1 to 9; the tenth is labelled "10" and takes 0 as its
    // key.
    QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
    QAction* item = MenuRecenti->addAction(number + QStringLiteral("  ") + QDir::toNativeSeparators(elenco_[i]));
    item->setObjectName(QStringLiteral("Recente%1_MEN").arg(i + 1));
    std::string path = elenco_[i].toStdString();
    QObject::connect(item, &QAction::triggered, MenuRecenti, [this, path] { apri_(path); });
  }
  MenuRecenti->popup(globale);
}
