#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "import/import_preview.h"
#include "ui/dialogs/prompts.h"

// Prompts that answer from a script and remember what the window said.
// A dialog or question with no scripted answer is cancelled; a report shown
// is kept for the test to use, with the number of info boxes shown before it.
class RecordingPrompts : public Prompts {
 public:
  void info(const std::string& text) override { infos.push_back(text); }
  void error(const std::string& text) override { errors.push_back(text); }
  SaveChoice askSave(const std::string& question) override {
    questions.push_back(question);
    if (saveChoices.empty()) return SaveChoice::Cancel;
    SaveChoice choice = saveChoices.front();
    saveChoices.pop_front();
    return choice;
  }

  WriteChoice askWrite(const std::string& question, text::Language language) override {
    writeQuestions.push_back(question);
    writeLanguages.push_back(language);
    if (writeChoices.empty()) return WriteChoice::Cancel;
    WriteChoice choice = writeChoices.front();
    writeChoices.pop_front();
    return choice;
  }

  std::optional<std::string> openFileName() override { return next(openAnswers); }
  std::optional<std::string> saveTableFileName() override { return next(saveTableAnswers); }
  std::optional<std::string> saveKmlFileName(const std::string& proposed) override {
    proposedKmlNames.push_back(proposed);
    return next(saveKmlAnswers);
  }
  std::optional<std::string> saveReportFileName() override { return next(saveReportAnswers); }
  std::optional<std::string> askText(const std::string& title, const std::string& question) override {
    textQuestions.push_back(title + ": " + question);
    return next(textAnswers);
  }
  void showReport(QDialog& report) override {
    reports.push_back(&report);
    infosBeforeReports.push_back(infos.size());
  }

  // Each dialog is answered by the next scripted function, which may fill
  // it in; unscripted, cancelled.
  bool askDialog(QDialog& dialog) override {
    if (dialogAnswers.empty()) return false;
    std::function<bool(QDialog&)> answer = std::move(dialogAnswers.front());
    dialogAnswers.pop_front();
    return answer(dialog);
  }
  std::deque<std::function<bool(QDialog&)>> dialogAnswers;
  std::deque<std::optional<std::string>> saveImageAnswers;
  std::optional<std::string> saveImageFileName(const std::string&) override { return next(saveImageAnswers); }

  // Each preview is answered by the next scripted function, which may look
  // at it and change its choice as the user would; unscripted, "Annulla".
  bool importPreview(import::ImportPreview& preview, text::Language language) override {
    previewed.push_back(preview.path());
    previewLanguages.push_back(language);
    if (previewAnswers.empty()) return false;
    std::function<bool(import::ImportPreview&)> answer = std::move(previewAnswers.front());
    previewAnswers.pop_front();
    return answer(preview);
  }

  void clear() {
    infos.clear();
    errors.clear();
    proposedKmlNames.clear();
    questions.clear();
    writeQuestions.clear();
    writeLanguages.clear();
    textQuestions.clear();
    reports.clear();
    infosBeforeReports.clear();
    previewed.clear();
    previewLanguages.clear();
  }

  std::vector<std::string> infos;
  std::vector<std::string> errors;
  std::vector<std::string> proposedKmlNames;
  std::vector<std::string> questions;
  std::deque<SaveChoice> saveChoices;
  std::vector<std::string> writeQuestions;  // asked before a run, in turn
  std::vector<text::Language> writeLanguages;
  std::deque<WriteChoice> writeChoices;
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<std::optional<std::string>> saveTableAnswers;
  std::deque<std::optional<std::string>> saveKmlAnswers;
  std::deque<std::optional<std::string>> saveReportAnswers;
  std::vector<std::string> textQuestions;
  std::deque<std::optional<std::string>> textAnswers;
  std::vector<QDialog*> reports;
  std::vector<std::size_t> infosBeforeReports;  // how many info boxes came before each report
  std::vector<std::string> previewed;  // the files previewed, in turn
  std::vector<text::Language> previewLanguages;
  std::deque<std::function<bool(import::ImportPreview&)>> previewAnswers;

 private:
  static std::optional<std::string> next(std::deque<std::optional<std::string>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
