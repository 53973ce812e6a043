/*
 * Splits the CR LF-terminated buffer back into lines and hands the buffer to a sink.
 */
#include "text/line_list.h"

#include "text/byte_sink.h"

namespace text {

std::vector<std::string_view> LineList::lines() const {
  std::vector<std::string_view> result;
  result.reserve(count_);
  std::string_view rest = text_;
  while (!rest.empty()) {
    std::size_t end = rest.find(kLineEnd);
    // Reached only when the text ends without a break, after append() with no endLine().
    if (end == std::string_view::npos) {
      result.push_back(rest);
      break;
    }
    result.push_back(rest.substr(0, end));
    rest.remove_prefix(end + kLineEnd.size());
  }
  return result;
}

void LineList::moveTo(ByteSink& sink) {
  sink.take(text_);
  count_ = 0;
}

}  // namespace text
