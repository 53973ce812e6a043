#include "ui/dialogs/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "kml/run.h"
#include "import/import_file.h"
#include "ui/dialogs/Importazione.h"
#include "ui/common/message_text.h"

namespace {

const QString kTableFilter = QStringLiteral("Tabella delimitata da tabulatura (*.txt)");
const QString kKmlFilter = QStringLiteral("Punti di Google Earth (*.kml)");
const QString kKmzFilter = QStringLiteral("Archivio KMZ di Google Earth (*.kmz)");
const QString kPngFilter = QStringLiteral("Immagine PNG (*.png)");

QStringList imageFilters() {
#ifdef PINTARA_WITH_SVG
  return {kPngFilter, QStringLiteral("Disegno SVG (*.svg)")};
#else
  return {kPngFilter};
#endif
}
const QString kReportFilter = QStringLiteral("Testo (*.txt)");

QString patterns(import::FileKind kind) {
  QStringList list;
  for (const std::string& extension : import::extensionsOf(kind)) {
    list.append(QStringLiteral("*.") + QString::fromStdString(extension));
  }
  return list.join(QLatin1Char(' '));
}

// The text tables first, the kind "Salva dati" writes foremost, then the
// files of other programs.
QStringList openFilters() {
  return {kTableFilter, QStringLiteral("Tabella delimitata da virgole (*.csv *.txt)"),
          QStringLiteral("Fogli di calcolo (") + patterns(import::FileKind::Spreadsheet) + QLatin1Char(')'),
          QStringLiteral("File GPS/GIS (") + patterns(import::FileKind::GpsGis) + QLatin1Char(')'),
          QStringLiteral("Tutti i file (*)")};
}

QFileDialog* makeDialog(QWidget& owner, const char* name, QFileDialog::AcceptMode mode, const QStringList& filters,
                        const QString& suffix) {
  auto* dialog = new QFileDialog(&owner);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setAcceptMode(mode);
  // The open dialog takes a name that need not exist; reading it tells.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(filters);
  dialog->setDefaultSuffix(suffix);
  dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog->setSizeGripEnabled(true);
  return dialog;
}

QString folderKey(const QFileDialog& dialog) { return QStringLiteral("cartelle/") + dialog.objectName(); }

QString boxTitle() {
  return QString::fromStdString(applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

void showBox(QMessageBox::Icon icon, const QString& title, const std::string& text) {
  QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

QtPrompts::QtPrompts(QWidget& owner, QSettings* settings)
    : owner_(owner),
      settings_(settings),
      openDialog_(makeDialog(owner, "DialogoApri", QFileDialog::AcceptOpen, openFilters(), QStringLiteral("txt"))),
      saveDialog_(makeDialog(owner, "DialogoSalva", QFileDialog::AcceptSave, {kTableFilter}, QStringLiteral("txt"))),
      kmlDialog_(makeDialog(owner, "DialogoKML", QFileDialog::AcceptSave, {kKmlFilter}, QStringLiteral("kml"))),
      imageDialog_(makeDialog(owner, "DialogoImmagine", QFileDialog::AcceptSave, imageFilters(),
                                  QStringLiteral("png"))),
      reportDialog_(
          makeDialog(owner, "DialogoRapporto", QFileDialog::AcceptSave, {kReportFilter}, QStringLiteral("txt"))) {
  kmlDialog_->setWindowTitle(QStringLiteral("Orvanti Pintara"));
  if (kml::kmzAvailable()) {
    kmlDialog_->setNameFilters({kKmlFilter, kKmzFilter});
    // The name gets the extension of the type chosen, unless it has one.
    QFileDialog* dialog = kmlDialog_;
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
      dialog->setDefaultSuffix(filter == kKmzFilter ? QStringLiteral("kmz") : QStringLiteral("kml"));
    });
  }
  QObject::connect(imageDialog_, &QFileDialog::filterSelected, imageDialog_, [this](const QString& filter) {
    imageDialog_->setDefaultSuffix(filter == kPngFilter ? QStringLiteral("png") : QStringLiteral("svg"));
  });
  if (settings_ == nullptr) return;
  for (QFileDialog* dialog : {openDialog_, saveDialog_, kmlDialog_, imageDialog_, reportDialog_}) {
    QString folder = settings_->value(folderKey(*dialog)).toString();
    if (!folder.isEmpty() && QDir(folder).exists()) dialog->setDirectory(folder);
  }
}

void QtPrompts::info(const std::string& text) {
  showBox(QMessageBox::NoIcon, boxTitle(), text);
}

void QtPrompts::error(const std::string& text) { showBox(QMessageBox::Critical, QStringLiteral("Error"), text); }

SaveChoice QtPrompts::askSave(const std::string& question) {
  QMessageBox box(QMessageBox::Warning, boxTitle(), QString::fromStdString(question), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("DomandaSalva"));
  QPushButton* save = box.addButton(QStringLiteral("Salva"), QMessageBox::AcceptRole);
  QPushButton* dontSave = box.addButton(QStringLiteral("Non salvare"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveChoice::Save;
  if (box.clickedButton() == dontSave) return SaveChoice::DontSave;
  return SaveChoice::Cancel;
}

std::optional<std::string> QtPrompts::ask(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString chosen = dialog.selectedFiles().constFirst();
  dialog.selectFile(chosen);
  if (settings_ != nullptr) settings_->setValue(folderKey(dialog), QFileInfo(chosen).absolutePath());
  return chosen.toStdString();
}

std::optional<std::string> QtPrompts::openFileName() { return ask(*openDialog_); }

std::optional<std::string> QtPrompts::saveTableFileName() { return ask(*saveDialog_); }

std::optional<std::string> QtPrompts::saveImageFileName(const std::string& proposed) {
  // The proposed name the first time; then the name last accepted.
  if (!imageDialog_->property("proposto").toBool()) {
    imageDialog_->selectFile(QString::fromStdString(proposed));
    imageDialog_->setProperty("proposto", true);
  }
  return ask(*imageDialog_);
}

std::optional<std::string> QtPrompts::saveKmlFileName(const std::string& proposed) {
  // A proposed archive selects its type; otherwise the type last chosen stays.
  if (kml::kmzAvailable() && kml::containerOf(proposed) == kml::Container::Kmz) {
    kmlDialog_->selectNameFilter(kKmzFilter);
    kmlDialog_->setDefaultSuffix(QStringLiteral("kmz"));
  }
  kmlDialog_->selectFile(QString::fromStdString(proposed));
  return ask(*kmlDialog_);
}

std::optional<std::string> QtPrompts::saveReportFileName() { return ask(*reportDialog_); }

std::optional<std::string> QtPrompts::askText(const std::string& title, const std::string& question) {
  QInputDialog dialog(&owner_);
  dialog.setObjectName(QStringLiteral("DialogoTesto"));
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(question));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

void QtPrompts::showReport(QDialog& report) {
  report.show();
  report.raise();
  report.activateWindow();
}

bool QtPrompts::importPreview(import::ImportPreview& preview, text::Language language) {
  TImportazione dialog(preview, language, &owner_);
  return dialog.exec() == QDialog::Accepted;
}
