#pragma once

#include <string>
#include <string_view>

#include "table/line_list.h"

namespace table {

enum class Encoding { Utf8, Utf8WithMark, Windows1252 };

// Reads a whole text file into lines. The encoding comes from a byte-order
// mark (UTF-8, UTF-16 LE, UTF-16 BE); without one the bytes are UTF-8 when
// they are valid UTF-8, else Windows-1252. CR LF, CR and LF each end a line;
// a NUL ends the text.
// Throws Error("Cannot open file \"<path>\". <reason>") or, for a UTF-8
// marked file that is not UTF-8, the no-mapping error.
LineList readLines(const std::string& path);

// Writes the lines, each followed by CR LF, in the given encoding.
// The target changes only once the whole file is written: a failure leaves it
// as it was. Throws Error("Cannot create file \"<path>\". <reason>") or
// Error("Stream write error").
void writeLines(const std::string& path, const LineList& lines, Encoding encoding);

// A file written under a temporary name in the target's folder and renamed
// over the target by commit(). Destroyed without commit, it leaves no trace.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  std::string path_;
  std::string tempPath_;
  int fd_ = -1;
};

}  // namespace table
