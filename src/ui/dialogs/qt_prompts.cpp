/*
 * Implements Prompts with Qt dialogs and message boxes. Five file dialogs are made once, at
 * construction, each with a type list rewritten on every language change, and reused for every
 * request, so each keeps its folder, type and last name between calls. With settings, the folder
 * last accepted is stored under "cartelle/" plus the dialog's object name and restored at the next
 * construction. Message boxes and the text and import dialogs are made afresh on each call and run
 * modally.
 */
#include "ui/dialogs/qt_prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <array>

#include "kml/run.h"
#include "import/import_file.h"
#include "ui/dialogs/Importazione.h"
#include "ui/common/message_text.h"

namespace {

// The file types the dialogs offer, in the installed language.
QString filtro(const char* text) { return QCoreApplication::translate("QtPrompts", text); }
// Each filter is translated when called, so the lambdas below compare a chosen type with
// kmzFilter() or pngFilter() in the language of the moment.
QString tableFilter() { return filtro(QT_TRANSLATE_NOOP("QtPrompts", "Tabella delimitata da tabulatura (*.txt)")); }
QString kmlFilter() { return filtro(QT_TRANSLATE_NOOP("QtPrompts", "Punti di Google Earth (*.kml)")); }
QString kmzFilter() { return filtro(QT_TRANSLATE_NOOP("QtPrompts", "Archivio KMZ di Google Earth (*.kmz)")); }
QString pngFilter() { return filtro(QT_TRANSLATE_NOOP("QtPrompts", "Immagine PNG (*.png)")); }
QString reportFilter() { return filtro(QT_TRANSLATE_NOOP("QtPrompts", "Testo (*.txt)")); }

QStringList tableFilters() { return {tableFilter()}; }
QStringList reportFilters() { return {reportFilter()}; }

// SVG is offered only when built with PINTARA_WITH_SVG; the image dialog takes any type but PNG as
// svg.
QStringList imageFilters() {
#ifdef PINTARA_WITH_SVG
  return {pngFilter(), filtro(QT_TRANSLATE_NOOP("QtPrompts", "Disegno SVG (*.svg)"))};
#else
  return {pngFilter()};
#endif
}

QStringList kmlFilters() {
  if (kml::kmzAvailable()) return {kmlFilter(), kmzFilter()};
  return {kmlFilter()};
}

// Extensions {"xlsx", "ods"} would give "*.xlsx *.ods"; no extensions give an empty text.
QString patterns(import::FileKind kind) {
  QStringList list;
  for (const std::string& extension : import::extensionsOf(kind)) {
    list.append(QStringLiteral("*.") + QString::fromStdString(extension));
  }
  return list.join(QLatin1Char(' '));
}

// Every kind the open reads first, then the text tables, the kind "Salva
// dati" writes foremost, then the files of other programs.
QStringList openFilters() {
  const QString every = QStringLiteral("*.txt *.csv ") + patterns(import::FileKind::Spreadsheet) +
                        QLatin1Char(' ') + patterns(import::FileKind::GpsGis);
  return {filtro(QT_TRANSLATE_NOOP("QtPrompts", "Tutti i file supportati (%1)")).arg(every), tableFilter(),
          filtro(QT_TRANSLATE_NOOP("QtPrompts", "Tabella delimitata da virgole (*.csv *.txt)")),
          filtro(QT_TRANSLATE_NOOP("QtPrompts", "Fogli di calcolo (%1)")).arg(patterns(import::FileKind::Spreadsheet)),
          filtro(QT_TRANSLATE_NOOP("QtPrompts", "File GPS/GIS (%1)")).arg(patterns(import::FileKind::GpsGis)),
          filtro(QT_TRANSLATE_NOOP("QtPrompts", "Tutti i file (*)"))};
}

// New texts of the types; the type chosen stays chosen.
void scriviFiltri(QFileDialog& dialog, const QStringList& filters) {
  // indexOf gives -1 when the selected type is not in the list, and max turns that into the first
  // type; the index carries over because each list function returns its types in the same order in
  // every language.
  const int chosen = std::max(0, static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())));
  dialog.setNameFilters(filters);
  if (chosen < filters.size()) dialog.selectNameFilter(filters[chosen]);
}

// Writes a dialog's types again in each new language; it lives and dies
// with the dialog, which may outlive the prompts that made it.
class NuoviFiltri : public QObject {
 public:
  // Parented to the dialog, so Qt deletes it with the dialog; it keeps a plain function pointer
  // rather than the prompts, so it needs nothing from them.
  NuoviFiltri(QFileDialog& dialog, QStringList (*filters)()) : QObject(&dialog), dialog_(dialog), filters_(filters) {
    dialog.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets the dialog handle the LanguageChange too.
    if (event->type() == QEvent::LanguageChange) scriviFiltri(dialog_, filters_());
    return false;
  }

 private:
  QFileDialog& dialog_;
  QStringList (*filters_)();
};

// The dialog belongs to owner through Qt's parent; the prompts keep only the pointer.
QFileDialog* makeDialog(QWidget& owner, const char* name, QFileDialog::AcceptMode mode, QStringList (*filters)(),
                        const QString& suffix) {
  auto* dialog = new QFileDialog(&owner);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setAcceptMode(mode);
  // The open dialog takes a name that need not exist; reading it tells.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(filters());
  new NuoviFiltri(*dialog, filters);
  dialog->setDefaultSuffix(suffix);
  // Keeps overwrite confirmation on for the save dialogs.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog->setSizeGripEnabled(true);
  return dialog;
}

// "DialogoApri" is stored as "cartelle/DialogoApri".
QString folderKey(const QFileDialog& dialog) { return QStringLiteral("cartelle/") + dialog.objectName(); }

QString boxTitle() {
  return QString::fromStdString(applicationTitle(QCoreApplication::applicationFilePath().toStdString()));
}

// One OK button that is both the default and Escape's, so Enter, Escape and closing all just
// dismiss; the box sits over the active window, if any.
void showBox(QMessageBox::Icon icon, const QString& title, const std::string& text) {
  QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}

// A warning box of three answers, the last one Escape's and closing's;
// returns the index of the answer clicked.
struct Risposta {
  QString text;
  QMessageBox::ButtonRole role;
};
// preferred, 0 to 2, picks the button Enter presses; Escape always presses the third.
int askThree(const char* name, const std::string& question, const std::array<Risposta, 3>& answers, int preferred) {
  QMessageBox box(QMessageBox::Warning, boxTitle(), QString::fromStdString(question), QMessageBox::NoButton,
                  QApplication::activeWindow());
  box.setObjectName(QLatin1String(name));
  std::array<QPushButton*, 3> buttons{};
  for (std::size_t i = 0; i < answers.size(); ++i) buttons[i] = box.addButton(answers[i].text, answers[i].role);
  box.setDefaultButton(buttons[static_cast<std::size_t>(preferred)]);
  box.setEscapeButton(buttons[2]);
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  // No button of ours was clicked: taken as the third answer.
  return 2;
}

}  // namespace

QtPrompts::QtPrompts(QWidget& owner, QSettings* settings)
    : owner_(owner),
      settings_(settings),
      openDialog_(makeDialog(owner, "DialogoApri", QFileDialog::AcceptOpen, openFilters, QStringLiteral("txt"))),
      saveDialog_(makeDialog(owner, "DialogoSalva", QFileDialog::AcceptSave, tableFilters, QStringLiteral("txt"))),
      kmlDialog_(makeDialog(owner, "DialogoKML", QFileDialog::AcceptSave, kmlFilters, QStringLiteral("kml"))),
      imageDialog_(makeDialog(owner, "DialogoImmagine", QFileDialog::AcceptSave, imageFilters,
                                  QStringLiteral("png"))),
      reportDialog_(
          makeDialog(owner, "DialogoRapporto", QFileDialog::AcceptSave, reportFilters, QStringLiteral("txt"))) {
  // The KML dialog alone gets a fixed title.
  kmlDialog_->setWindowTitle(QStringLiteral("Orvanti Pintara"));
  if (kml::kmzAvailable()) {
    // The name gets the extension of the type chosen, unless it has one.
    QFileDialog* dialog = kmlDialog_;
    // The dialog is the connection's context, so the connection ends with it.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
      dialog->setDefaultSuffix(filter == kmzFilter() ? QStringLiteral("kmz") : QStringLiteral("kml"));
    });
  }
  // Any type but PNG sets svg as the default suffix.
  QObject::connect(imageDialog_, &QFileDialog::filterSelected, imageDialog_, [this](const QString& filter) {
    imageDialog_->setDefaultSuffix(filter == pngFilter() ? QStringLiteral("png") : QStringLiteral("svg"));
  });
  // Without settings the dialogs start where QFileDialog puts them, and ask stores no folder.
  if (settings_ == nullptr) return;
  for (QFileDialog* dialog : {openDialog_, saveDialog_, kmlDialog_, imageDialog_, reportDialog_}) {
    QString folder = settings_->value(folderKey(*dialog)).toString();
    // A stored folder that no longer exists is ignored.
    if (!folder.isEmpty() && QDir(folder).exists()) dialog->setDirectory(folder);
  }
}

void QtPrompts::info(const std::string& text) {
  showBox(QMessageBox::NoIcon, boxTitle(), text);
}

// The error box's title is translated; the information box's comes from the program's file name.
void QtPrompts::error(const std::string& text) { showBox(QMessageBox::Critical, QCoreApplication::translate("QtPrompts", "Error"), text); }

SaveChoice QtPrompts::askSave(const std::string& question) {
  switch (askThree("DomandaSalva", question,
                   {{{QCoreApplication::translate("QtPrompts", "Salva"), QMessageBox::AcceptRole},
                     {QCoreApplication::translate("QtPrompts", "Non salvare"), QMessageBox::DestructiveRole},
                     {QCoreApplication::translate("QtPrompts", "Annulla"), QMessageBox::RejectRole}}},
                   0)) {
    case 0:
      return SaveChoice::Save;
    case 1:
      return SaveChoice::DontSave;
    default:
      return SaveChoice::Cancel;
  }
}

// The answers in the installed language, which is the question's too.
WriteChoice QtPrompts::askWrite(const std::string& question, text::Language) {
  // Nothing is written by a stray Enter: the careful answer is the default.
  switch (askThree("DomandaScrivi", question,
                   {{{QCoreApplication::translate("QtPrompts", "Scrivi comunque"), QMessageBox::AcceptRole},
                     {QCoreApplication::translate("QtPrompts", "Salta le righe non valide"), QMessageBox::ActionRole},
                     {QCoreApplication::translate("QtPrompts", "Annulla"), QMessageBox::RejectRole}}},
                   2)) {
    case 0:
      return WriteChoice::WriteAnyway;
    case 1:
      return WriteChoice::SkipInvalid;
    default:
      return WriteChoice::Cancel;
  }
}

// Cancelling, or accepting with no file, gives nullopt; selectFile puts the accepted name back so
// the dialog next opens on it.
std::optional<std::string> QtPrompts::ask(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString chosen = dialog.selectedFiles().constFirst();
  dialog.selectFile(chosen);
  if (settings_ != nullptr) settings_->setValue(folderKey(dialog), QFileInfo(chosen).absolutePath());
  return chosen.toStdString();
}

std::optional<std::string> QtPrompts::openFileName() { return ask(*openDialog_); }

std::optional<std::string> QtPrompts::saveTableFileName() { return ask(*saveDialog_); }

bool QtPrompts::askDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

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
    kmlDialog_->selectNameFilter(kmzFilter());
    kmlDialog_->setDefaultSuffix(QStringLiteral("kmz"));
  }
  // The proposed name replaces the one last accepted, on every call.
  kmlDialog_->selectFile(QString::fromStdString(proposed));
  return ask(*kmlDialog_);
}

std::optional<std::string> QtPrompts::saveReportFileName() { return ask(*reportDialog_); }

// Made afresh each call, so no earlier answer is kept; an accepted empty field gives an empty
// string, not nullopt.
std::optional<std::string> QtPrompts::askText(const std::string& title, const std::string& question) {
  QInputDialog dialog(&owner_);
  dialog.setObjectName(QStringLiteral("DialogoTesto"));
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(question));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().toStdString();
}

// No exec, so the report stays modeless and the call returns at once; raise and activateWindow
// bring a report already open to the front.
void QtPrompts::showReport(QDialog& report) {
  report.show();
  report.raise();
  report.activateWindow();
}

// The dialog speaks the installed language, as the window does.
bool QtPrompts::importPreview(import::ImportPreview& preview, text::Language) {
  // The dialog lives only for this call; the preview keeps the last choice shown, whether accepted
  // or not.
  TImportazione dialog(preview, &owner_);
  return dialog.exec() == QDialog::Accepted;
}
