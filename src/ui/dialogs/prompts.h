#pragma once

#include <optional>
#include <string>

#include "text/language.h"

namespace import {
class ImportPreview;
}

// The answers to the question asked before unsaved edits would be lost.
enum class SaveChoice { Save, DontSave, Cancel };
// The answers to the question before a run the table contradicts.
enum class WriteChoice { WriteAnyway, SkipInvalid, Cancel };
class QDialog;

// Everything a command asks of the user or tells the user, behind one
// interface so that the window runs in tests without a modal loop.
class Prompts {
 public:
  virtual ~Prompts() = default;

  // The information box: application title, no icon, one "OK" button.
  virtual void info(const std::string& text) = 0;
  // The error box: title "Error", error icon; the text arrives ready to show.
  virtual void error(const std::string& text) = 0;
  // The question box: buttons "Salva", "Non salvare" and "Annulla"; Escape
  // or closing the box is "Annulla".
  virtual SaveChoice askSave(const std::string& question) = 0;
  // The question before a run whose rows cannot all be placed: buttons
  // "Scrivi comunque", "Salta le righe non valide" and "Annulla" in the
  // language given; Escape or closing the box is "Annulla".
  virtual WriteChoice askWrite(const std::string& question, text::Language language) = 0;

  // Each returns the accepted file name, or nullopt when the user cancels.
  virtual std::optional<std::string> openFileName() = 0;
  virtual std::optional<std::string> saveTableFileName() = 0;
  virtual std::optional<std::string> saveKmlFileName(const std::string& proposed) = 0;
  // The map's picture; without a dialog of its own nothing is saved.
  virtual std::optional<std::string> saveImageFileName(const std::string& /*proposed*/) { return std::nullopt; }
  virtual std::optional<std::string> saveReportFileName() = 0;

  // A line of text the user types; nullopt when the user cancels.
  virtual std::optional<std::string> askText(const std::string& title, const std::string& question) = 0;

  // Shows a report beside the window and returns at once: the user goes on
  // working while it is open.
  virtual void showReport(QDialog& report) = 0;
  // A small dialog of the window's own, shown modal; true when accepted.
  // Without a loop of its own nothing is accepted.
  virtual bool askDialog(QDialog& /*dialog*/) { return false; }

  // The import preview, shown at the preview's choice: the user may change
  // it (the preview then shows the new one) and accepts with "OK" (true) or
  // gives up with "Annulla", Escape or closing (false). Its captions in
  // the language given.
  virtual bool importPreview(import::ImportPreview& preview, text::Language language) = 0;
};
