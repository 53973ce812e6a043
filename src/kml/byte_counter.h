#pragma once

#include <cstddef>
#include <string_view>

namespace kml {

// Takes the same calls as table::LineList but keeps only the totals, so the
// writers can measure a document with the very code that writes it and the
// buffer is reserved once, to the byte.
class ByteCounter {
 public:
  ByteCounter& append(std::string_view piece) {
    bytes_ += piece.size();
    return *this;
  }
  void endLine() {
    bytes_ += 2;  // CR LF
    ++lines_;
  }
  void addBytes(std::size_t bytes) { bytes_ += bytes; }

  std::size_t bytes() const { return bytes_; }
  std::size_t lines() const { return lines_; }

 private:
  std::size_t bytes_ = 0;
  std::size_t lines_ = 0;
};

}  // namespace kml
