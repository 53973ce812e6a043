#pragma once

#include <string>
#include <string_view>

#include "table/line_list.h"

namespace table {

// How a line list is written. Only Utf8WithMark writes a byte-order mark;
// Windows1252 writes "?" for a character the code page cannot hold.
enum class Encoding { Utf8, Utf8WithMark, Windows1252 };

// Reads a whole text file into lines. The encoding comes from a byte-order
// mark (UTF-8, UTF-16 LE, UTF-16 BE); without one the bytes are UTF-8 when
// they are valid UTF-8, else Windows-1252. CR LF, CR and LF each end a line;
// a NUL ends the text. A pipe that no program writes to reads as empty; a
// device or pipe that gives more than 1 GiB is refused ("File too large").
// Throws Error("Cannot open file \"<path>\". <reason>") or, for a UTF-8
// marked file that is not UTF-8, the no-mapping error.
LineList readLines(const std::string& path);

// The lines of a file's bytes, decoded as readLines decodes them; throws the
// no-mapping error for a UTF-8 mark before bytes that are not UTF-8.
LineList decodeLines(std::string_view bytes);

// Writes the lines, each followed by CR LF, in the given encoding, through
// an AtomicFile.
// The target changes only once the whole file is written: a failure leaves it
// as it was. Throws Error("Cannot create file \"<path>\". <reason>") or
// Error("Stream write error").
void writeLines(const std::string& path, const LineList& lines, Encoding encoding);

// A file written under a temporary name in the target's folder and renamed
// over the target by commit(), once its data is on the disk. Destroyed
// without commit, or after a failure, it leaves no trace and the target as it
// was. A symbolic link is followed: the file it points to is replaced. An
// existing target keeps its permission bits; one that is not a regular file
// (a device, a pipe) is written in place.
// The constructor throws Error("Cannot create file \"<path>\". <reason>"),
// also for a target without any write permission bit; write() and commit()
// throw Error("Stream write error"), commit() the create error when the
// rename is refused.
class AtomicFile {
 public:
  explicit AtomicFile(std::string path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  void write(std::string_view bytes);
  void commit();

 private:
  [[noreturn]] void fail();
  void discard();

  std::string path_;      // as given, for messages
  std::string target_;    // the file replaced, links followed
  std::string tempPath_;  // empty when writing the target in place
  bool replacing_ = false;  // an earlier version exists and must survive a crash
  int fd_ = -1;
};

}  // namespace table
