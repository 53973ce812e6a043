/*
 * Shows the window's message boxes and file dialogs through Qt. The four file dialogs are made
 * once, as children of the owner, and reused. Because ask selects the accepted name again, each
 * dialog offers that name next time. The text dialog is made anew on each call, and every prompt
 * except showReport waits until it is closed.
 */
#include "ui/qt_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "ui/message_text.h"

namespace {

const QString kTableFilter = QStringLiteral("Tabella delimitata da tabulatura (*.txt)");
const QString kKmlFilter = QStringLiteral("Punti di Google Earth (*.kml)");
const QString kReportFilter = QStringLiteral("Testo (*.txt)");

QFileDialog* makeDialog(QWidget& owner, const char* name, QFileDialog::AcceptMode mode, const QString& filter,
                        const QString& suffix) {
  // Owned by `owner` through Qt's parent, so the pointers are never deleted here.
  auto* dialog = new QFileDialog(&owner);
  dialog->setObjectName(QString::fromLatin1(name));
  dialog->setAcceptMode(mode);
  // The open dialog takes a name that need not exist; reading it tells.
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilter(filter);
  // A name typed without a suffix gets this one, so "punti" is saved as "punti.kml".
  dialog->setDefaultSuffix(suffix);
  // False keeps the question before an existing file is overwritten.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
  dialog->setSizeGripEnabled(true);
  return dialog;
}

void showBox(QMessageBox::Icon icon, const QString& title, const std::string& text) {
  // Parented to whichever window is active, or to none.
  QMessageBox box(icon, title, QString::fromStdString(text), QMessageBox::NoButton, QApplication::activeWindow());
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  // The lone OK button answers both Enter and Escape.
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace

QtPrompts::QtPrompts(QWidget& owner)
    : dialogoApri_(makeDialog(owner, "DialogoApri", QFileDialog::AcceptOpen, kTableFilter, QStringLiteral("txt"))),
      dialogoSalva_(makeDialog(owner, "DialogoSalva", QFileDialog::AcceptSave, kTableFilter, QStringLiteral("txt"))),
      dialogoKML_(makeDialog(owner, "DialogoKML", QFileDialog::AcceptSave, kKmlFilter, QStringLiteral("kml"))),
      dialogoRapporto_(
          makeDialog(owner, "DialogoRapporto", QFileDialog::AcceptSave, kReportFilter, QStringLiteral("txt"))),
      owner_(owner) {
  dialogoKML_->setWindowTitle(QStringLiteral("Orvanti Pintara"));
}

void QtPrompts::info(const std::string& text) {
  showBox(QMessageBox::NoIcon,
          QString::fromStdString(applicationTitle(QCoreApplication::applicationFilePath().toStdString())), text);
}

void QtPrompts::error(const std::string& text) { showBox(QMessageBox::Critical, QStringLiteral("Error"), text); }

std::optional<std::string> QtPrompts::ask(QFileDialog& dialog) {
  // Cancelling, or accepting with no file, yields nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString chosen = dialog.selectedFiles().constFirst();
  // Selecting the name again is what makes the dialog offer it next time.
  dialog.selectFile(chosen);
  return chosen.toStdString();
}

std::optional<std::string> QtPrompts::openFileName() { return ask(*dialogoApri_); }

std::optional<std::string> QtPrompts::saveTableFileName() { return ask(*dialogoSalva_); }

std::optional<std::string> QtPrompts::saveKmlFileName(const std::string& proposed) {
  // The proposed name replaces the one last accepted in this dialog.
  dialogoKML_->selectFile(QString::fromStdString(proposed));
  return ask(*dialogoKML_);
}

std::optional<std::string> QtPrompts::saveReportFileName() { return ask(*dialogoRapporto_); }

std::optional<std::string> QtPrompts::askText(const std::string& title, const std::string& question) {
  QInputDialog dialog(&owner_);
  dialog.setObjectName(QStringLiteral("DialogoTesto"));
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(question));
  dialog.setInputMode(QInputDialog::TextInput);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An accepted empty field gives an empty string, not nullopt.
  return dialog.textValue().toStdString();
}

void QtPrompts::showReport(QDialog& report) {
  // Not modal, so this returns at once and leaves the report open beside the window.
  report.show();
  report.raise();
  report.activateWindow();
}
