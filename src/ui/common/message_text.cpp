#include "ui/common/message_text.h"

#include <QCoreApplication>
#include <cctype>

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

QString skippedLinesText(int lines) {
  if (lines <= 0) return {};
  if (lines == 1) return QCoreApplication::translate("Stato", "Saltata 1 riga prima dell'intestazione");
  return QCoreApplication::translate("Stato", "Saltate %1 righe prima dell'intestazione").arg(lines);
}
