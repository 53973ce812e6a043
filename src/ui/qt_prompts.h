#pragma once

#include <QFileDialog>
#include <QString>

#include "ui/prompts.h"

// The message boxes and the three file dialogs of the window. Each dialog
// lives as long as the window and offers again the name last accepted in it.
class QtPrompts : public Prompts {
 public:
  // The dialogs are children of `owner` (the main window).
  explicit QtPrompts(QWidget& owner);

  void info(const std::string& text) override;
  void error(const std::string& text) override;
  std::optional<std::string> openFileName() override;
  std::optional<std::string> saveTableFileName() override;
  std::optional<std::string> saveKmlFileName(const std::string& proposed) override;
  std::optional<std::string> saveReportFileName() override;
  std::optional<std::string> askText(const std::string& title, const std::string& question) override;
  void showReport(QDialog& report) override;

  QFileDialog& dialogoApri() { return *dialogoApri_; }
  QFileDialog& dialogoSalva() { return *dialogoSalva_; }
  QFileDialog& dialogoKML() { return *dialogoKML_; }
  QFileDialog& dialogoRapporto() { return *dialogoRapporto_; }

 private:
  std::optional<std::string> ask(QFileDialog& dialog);

  QFileDialog* dialogoApri_;
  QFileDialog* dialogoSalva_;
  QFileDialog* dialogoKML_;
  QFileDialog* dialogoRapporto_;
  QWidget& owner_;
};
