/*
 * Makes each text from a reader valid UTF-8 and counts the texts that needed it, then turns that
 * count into the message an open reports. The mender's call returns a valid text unchanged or a
 * repaired copy; tell() stores the count and the mode in the opened table, and mendedText reads
 * them back from there.
 */
#include "import/text_mender.h"

#include "text/codec.h"
#include "text/utf8.h"

namespace import {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // �, as validUtf8 puts it
}  // namespace

std::string_view TextMender::operator()(std::string_view text) {
  if (text::isValidUtf8(text)) return text;
  // Only texts that fail the check are counted. Each one overwrites copy_, so a view returned for
  // an earlier mended text no longer holds.
  ++mended_;
  copy_ = mending_ == Mending::Windows1252 ? text::decodeWindows1252(text) : text::validUtf8(text);
  return copy_;
}

void TextMender::tell(table::OpenedTable& opened) const {
  opened.mendedCells = mended_;
  // The flag stays false when nothing was mended, so the table never reports a Windows-1252
  // reading that did not happen.
  opened.mendedAsWindows1252 = mended_ > 0 && mending_ == Mending::Windows1252;
}

std::string mendedText(const table::OpenedTable& opened, text::Language language) {
  return mendedText(opened.mendedCells, opened.mendedAsWindows1252, language);
}

std::string mendedText(int count, bool asWindows1252, text::Language language) {
  // A count of zero or below gives an empty text, so the open says nothing about mending.
  if (count <= 0) return "";
  using text::msg;
  if (asWindows1252) {
    return (count == 1 ? msg("import", "1 cella non era in UTF-8 ed è stata letta come Windows-1252")
                       : msg("import", "%1 celle non erano in UTF-8 e sono state lette come Windows-1252").arg(count))
        .text(language);
  }
  if (count == 1) {
    return msg("import", "1 cella conteneva byte non UTF-8, ciascuno mostrato come \"%1\"")
        .arg(kReplacement)
        .text(language);
  }
  return msg("import", "%1 celle contenevano byte non UTF-8, ciascuno mostrato come \"%2\"")
      .arg(count)
      .arg(kReplacement)
      .text(language);
}

}  // namespace import
