#pragma once

#include <QFileDialog>
#include <QString>

#include "ui/dialogs/prompts.h"

class QSettings;

// The message boxes, the five file dialogs and the import preview of the
// window. Each dialog
// lives as long as the window and offers again the name last accepted in it;
// with settings, each also starts in the folder it was last accepted in, in
// this run or an earlier one.
class QtPrompts : public Prompts {
 public:
  // The dialogs are children of `owner` (the main window).
  explicit QtPrompts(QWidget& owner, QSettings* settings = nullptr);

  void info(const std::string& text) override;
  void error(const std::string& text) override;
  SaveChoice askSave(const std::string& question) override;
  WriteChoice askWrite(const std::string& question, text::Language language) override;
  std::optional<std::string> openFileName() override;
  std::optional<std::string> saveTableFileName() override;
  std::optional<std::string> saveKmlFileName(const std::string& proposed) override;
  std::optional<std::string> saveImageFileName(const std::string& proposed) override;
  std::optional<std::string> saveReportFileName() override;
  std::optional<std::string> askText(const std::string& title, const std::string& question) override;
  void showReport(QDialog& report) override;
  bool askDialog(QDialog& dialog) override;
  bool importPreview(import::ImportPreview& preview, text::Language language) override;

  QFileDialog& openDialog() { return *openDialog_; }
  QFileDialog& saveDialog() { return *saveDialog_; }
  QFileDialog& kmlDialog() { return *kmlDialog_; }
  QFileDialog& imageDialog() { return *imageDialog_; }
  QFileDialog& reportDialog() { return *reportDialog_; }

 private:
  std::optional<std::string> ask(QFileDialog& dialog);

  QWidget& owner_;
  QSettings* settings_;
  QFileDialog* openDialog_;
  QFileDialog* saveDialog_;
  QFileDialog* kmlDialog_;
  QFileDialog* imageDialog_;
  QFileDialog* reportDialog_;
};
