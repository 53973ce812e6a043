#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/codec.h"
#include "text/line_list.h"

namespace text {

class InputFile;

// Bytes already in memory, read as if they were a file's; they must
// outlive the reader. A type of its own, so that a text is never taken for a
// path or a path for a text.
struct InMemory {
  std::string_view bytes;
};

// How a line list is written. Only Utf8WithMark writes a byte-order mark;
// Windows1252 writes "?" for a character the code page cannot hold.
enum class Encoding { Utf8, Utf8WithMark, Windows1252 };

// How the bytes of a text file are read. Guess: by the byte-order mark, else
// UTF-8 when the whole file is valid UTF-8, else Windows-1252. The others are
// the user's word for it: the mark of that encoding is skipped, any other
// mark is text like the rest.
enum class Decoding { Guess, Utf8, Windows1252, Utf16Le, Utf16Be };

// The lines of a text file, read and decoded a piece at a time, so that a
// file of any length takes little memory. The encoding comes from a
// byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE); without one the bytes are
// UTF-8 when the whole file is valid UTF-8, else Windows-1252. CR LF, CR and
// LF each end a line; a NUL ends the text. A pipe that no program writes to
// reads as empty; a device or pipe that gives more than 1 GiB is refused
// ("File too large").
// Throws Error("Cannot open file \"<path>\". <reason>") or, for a file with
// the UTF-8 mark (or read as UTF-8) that is not UTF-8, the no-mapping error,
// both before the first line.
class LineReader {
 public:
  explicit LineReader(const std::string& path, Decoding decoding = Decoding::Guess);
  explicit LineReader(InMemory bytes, Decoding decoding = Decoding::Guess);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line without its break, valid until the next call; nothing
  // after the last line.
  std::optional<std::string_view> next();
  // Passes over the next line without gathering it; false after the last.
  bool skip();

  // Back to the first line.
  void rewind();

  // How the file is read, never Guess: a guess not made yet is made, which
  // may read the rest of the file once.
  Decoding decoding();

  // How far the reading has got, in bytes of the file, for progress.
  std::uint64_t position() const { return position_; }
  std::uint64_t size() const { return size_; }

 private:
  enum class Mode { Utf8, Windows1252, Utf16Le, Utf16Be, Undecided };

  std::optional<std::string_view> read(bool keep);
  void start(Decoding decoding);
  bool refill();
  void decide(std::size_t from);
  std::size_t readRaw(char* buffer, std::size_t size);

  std::unique_ptr<InputFile> file_;  // null when reading from memory
  std::string owned_;                // a pipe's or device's bytes, read whole
  std::string_view memory_;          // the bytes when they are all in memory
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  std::size_t markLength_ = 0;

  Mode mode_ = Mode::Undecided;
  std::optional<Utf16Decoder> utf16_;
  std::string raw_;        // the last piece read from the file
  std::string decoded_;    // the last piece decoded, when decoding changes it
  std::string_view text_;  // the text being cut into lines
  std::size_t at_ = 0;     // where the next line starts in text_
  std::string carry_;      // a line begun in an earlier piece
  bool carryGiven_ = false;  // carry_ was handed out and is stale
  bool pendingCr_ = false;   // the last piece ended on a CR: an LF next is part of its break
  bool pieceReady_ = false;  // raw_ holds a piece read but not yet taken
  bool sourceDone_ = false;
  bool ended_ = false;       // a NUL or the end of the bytes was met
};

// Reads a whole text file into lines, as LineReader reads it.
LineList readLines(const std::string& path);

// The lines of a file's bytes, decoded as readLines decodes them.
LineList decodeLines(std::string_view bytes);

// Writes the lines, each followed by CR LF, in the given encoding, through
// an AtomicFile: the target changes only once the whole file is written, and
// a failure leaves it as it was. Throws
// Error("Cannot create file \"<path>\". <reason>") or Error("Stream write error").
void writeLines(const std::string& path, const LineList& lines, Encoding encoding);

}  // namespace text
