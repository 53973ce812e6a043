#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace text {

class ByteSink;

// What ends every line the program writes, in table files and KML alike.
inline constexpr std::string_view kLineEnd = "\r\n";

// An ordered list of text lines, kept as the bytes they take in a file:
// one contiguous UTF-8 buffer in which every line is followed by CR LF.
class LineList {
 public:
  void add(std::string_view line) {
    text_.append(line);
    endLine();
  }

  // Builds a line piece by piece; endLine() closes it.
  LineList& append(std::string_view piece) {
    text_.append(piece);
    return *this;
  }
  void endLine() {
    text_.append(kLineEnd);
    ++count_;
  }

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const std::string& text() const { return text_; }

  // The lines without their breaks. A line that was added holding CR LF
  // itself comes back as two.
  std::vector<std::string_view> lines() const;

  void reserve(std::size_t bytes) { text_.reserve(bytes); }

  // Hands the text to the sink, which may keep the buffer, and empties the list.
  void moveTo(ByteSink& sink);
  void clear() {
    text_.clear();
    count_ = 0;
  }

 private:
  std::string text_;
  std::size_t count_ = 0;
};

}  // namespace text
