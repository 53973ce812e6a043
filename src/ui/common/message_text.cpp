#include "ui/common/message_text.h"

#include <cctype>

#include "import/text_mender.h"
#include "ui/common/caption.h"

namespace {

// What the window's status and the preview say of the lines skipped before
// the header; "%1" stands for their number.
constexpr Caption kRigaSaltata{"Stato_LAB", "Saltata 1 riga prima dell'intestazione",
                               "1 line before the header skipped"};
constexpr Caption kRigheSaltate{"Stato_LAB", "Saltate %1 righe prima dell'intestazione",
                                "%1 lines before the header skipped"};
// The header of a table without latitude or longitude; "%1" stands for its
// line, "%2" for the line below that names one.
constexpr Caption kIntestazione{"Stato_LAB",
                                "intestazione dalla riga %1, senza colonne di latitudine o longitudine",
                                "header taken from line %1, without latitude or longitude columns"};
constexpr Caption kRigaCoordinate{"Stato_LAB", "la riga %2 ne nomina una", "line %2 names one"};

void replaceOnce(std::string& text, std::string_view mark, std::int64_t value) {
  text.replace(text.find(mark), mark.size(), std::to_string(value));
}

}  // namespace

std::string applicationTitle(std::string_view programPath) {
  std::size_t slash = programPath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

std::string skippedLinesText(int lines, text::Language language) {
  if (lines <= 0) return "";
  if (lines == 1) return captionText(kRigaSaltata, language);
  std::string text = captionText(kRigheSaltate, language);
  text.replace(text.find("%1"), 2, std::to_string(lines));
  return text;
}

std::string openNotesText(const OpenNotes& notes, text::Language language) {
  std::string text = skippedLinesText(notes.skippedLines, language);
  auto add = [&text](const std::string& note) {
    if (note.empty()) return;
    text += text.empty() ? note : "; " + note;
  };
  add(import::mendedText(notes.mendedCells, notes.mendedAsWindows1252, language));
  add(table::unclosedQuotesText(notes.unclosedQuotes, language));
  if (notes.headerLine > 0) {
    std::string header = captionText(kIntestazione, language);
    replaceOnce(header, "%1", notes.headerLine);
    add(header);
    if (notes.namingLine) {
      std::string naming = captionText(kRigaCoordinate, language);
      replaceOnce(naming, "%2", *notes.namingLine);
      add(naming);
    }
  }
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}
