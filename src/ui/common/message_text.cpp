/*
 * Turns a program path and an open's findings into the texts the window shows: the information
 * box's title, the note on lines skipped before a header, and openNotesText, which joins each
 * non-empty note with "; " and raises the first letter of the whole.
 */
#include "ui/common/message_text.h"

#include <QCoreApplication>
#include <cctype>

#include "import/text_mender.h"
#include "ui/common/lingue.h"

std::string applicationTitle(std::string_view programPath) {
  std::size_t slash = programPath.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? programPath : programPath.substr(slash + 1);
  name = name.substr(0, name.find('.'));
  std::string title(name);
  // The loop starts at 1, so the first character keeps its case: "C:\bin\PINTARA.EXE" gives
  // "PINTARA", then "Pintara".
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

QString skippedLinesText(int lines) {
  if (lines <= 0) return {};
  if (lines == 1) return QCoreApplication::translate("Stato", "Saltata 1 riga prima dell'intestazione");
  return QCoreApplication::translate("Stato", "Saltate %1 righe prima dell'intestazione").arg(lines);
}

QString openNotesText(const OpenNotes& notes) {
  const text::Language nucleo = linguaInstallata().nucleo();
  QString text = skippedLinesText(notes.skippedLines);
  auto add = [&text](const QString& note) {
    if (note.isEmpty()) return;
    text += text.isEmpty() ? note : QStringLiteral("; ") + note;
  };
  add(QString::fromStdString(import::mendedText(notes.mendedCells, notes.mendedAsWindows1252, nucleo)));
  add(QString::fromStdString(table::unclosedQuotesText(notes.unclosedQuotes, nucleo)));
  if (notes.headerLine > 0) {
    add(QCoreApplication::translate("Stato", "intestazione dalla riga %1, senza colonne di latitudine o longitudine")
            .arg(notes.headerLine));
    if (notes.namingLine) add(QCoreApplication::translate("Stato", "la riga %1 ne nomina una").arg(*notes.namingLine));
  }
  // Only the first character of the joined text is raised, so a note after a "; " keeps its lower
  // case.
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}
