#include "ui/common/message_text.h"

#include <cctype>

#include "ui/common/caption.h"

namespace {

// What the window's status and the preview say of the lines skipped before
// the header; "%1" stands for their number.
constexpr Caption kRigaSaltata{"Stato_LAB", "Saltata 1 riga prima dell'intestazione",
                               "1 line before the header skipped"};
constexpr Caption kRigheSaltate{"Stato_LAB", "Saltate %1 righe prima dell'intestazione",
                                "%1 lines before the header skipped"};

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
