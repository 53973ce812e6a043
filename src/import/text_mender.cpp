#include "import/text_mender.h"

#include "text/codec.h"
#include "text/utf8.h"

namespace import {

std::string_view TextMender::operator()(std::string_view text) {
  if (text::isValidUtf8(text)) return text;
  ++mended_;
  copy_ = mending_ == Mending::Windows1252 ? text::decodeWindows1252(text) : text::validUtf8(text);
  return copy_;
}

void TextMender::tell(table::OpenedTable& opened) const {
  opened.mendedCells = mended_;
  opened.mendedAsWindows1252 = mended_ > 0 && mending_ == Mending::Windows1252;
}

std::string mendedText(const table::OpenedTable& opened, text::Language language) {
  return mendedText(opened.mendedCells, opened.mendedAsWindows1252, language);
}

std::string mendedText(int count, bool asWindows1252, text::Language language) {
  if (count <= 0) return "";
  const bool one = count == 1;
  const std::string n = std::to_string(count);
  if (language == text::Language::Italian) {
    if (asWindows1252) {
      return n + (one ? " cella non era in UTF-8 ed è stata letta" : " celle non erano in UTF-8 e sono state lette") +
             " come Windows-1252";
    }
    return n + (one ? " cella conteneva" : " celle contenevano") +
           " byte non UTF-8, ciascuno mostrato come \"\xEF\xBF\xBD\"";
  }
  if (asWindows1252) {
    return n + (one ? " cell was not UTF-8 and was read" : " cells were not UTF-8 and were read") +
           " as Windows-1252";
  }
  return n + (one ? " cell held" : " cells held") + " bytes that are not UTF-8, each shown as \"\xEF\xBF\xBD\"";
}

}  // namespace import
