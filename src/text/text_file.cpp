#include "text/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "text/error.h"
#include "text/file_system.h"
#include "text/utf8.h"

namespace text {

namespace {

// The program's words of old, as the file errors' (file_system.h).
Message noMapping() {
  return msg("text", "No mapping for the Unicode character exists in the target multi-byte code page");
}

// Large enough that reading costs a few calls per megabyte, small enough to
// stay in the cache while it is cut into lines.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Windows-1252 is encoded a piece at a time, so a large list never exists
// twice in memory.
constexpr std::size_t kEncodePiece = std::size_t{1} << 20;

// What is read from a device or a pipe at most.
constexpr std::size_t kMaxStreamBytes = std::size_t{1} << 30;

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

bool hasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// Position of the first CR, LF or NUL at or after i, or the text's size.
std::size_t findBreak(std::string_view text, std::size_t i) {
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (hasByte(word, '\r') || hasByte(word, '\n') || hasByte(word, '\0')) break;
    i += 8;
  }
  while (i < text.size() && text[i] != '\r' && text[i] != '\n' && text[i] != '\0') ++i;
  return i;
}

std::size_t markLength(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return 3;
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return 2;
  return 0;
}

// Where a character cut off by the end of the bytes begins, or their size.
std::size_t completeLength(std::string_view bytes) {
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (isContinuation(byte)) continue;
    const std::size_t need = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return need > back ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

}  // namespace

LineReader::LineReader(const std::string& path, Decoding decoding) : file_(std::make_unique<InputFile>(path)) {
  if (!file_->isRegular()) {
    // A pipe or a device can be read only once: its bytes are kept.
    owned_.resize(65536);
    std::size_t used = 0;
    for (;;) {
      if (used == owned_.size()) {
        // A device or a pipe may never end (/dev/zero): past a bound no table
        // file reaches, it is refused instead of filling the memory.
        if (used >= kMaxStreamBytes) file_->fail(EFBIG);
        owned_.resize(owned_.size() * 2);
      }
      const std::size_t n = file_->read(owned_.data() + used, owned_.size() - used);
      if (n == 0) break;
      used += n;
    }
    owned_.resize(used);
    file_.reset();
    memory_ = owned_;
  }
  start(decoding);
}

LineReader::LineReader(InMemory bytes, Decoding decoding) : memory_(bytes.bytes) { start(decoding); }

LineReader::~LineReader() = default;

std::size_t LineReader::readRaw(char* buffer, std::size_t size) {
  std::size_t used = 0;
  while (used < size) {
    const std::size_t n = file_->read(buffer + used, size - used);
    if (n == 0) break;
    used += n;
  }
  position_ += used;
  return used;
}

void LineReader::start(Decoding decoding) {
  if (file_) {
    size_ = file_->size();
    raw_.resize(kPiece);
    raw_.resize(readRaw(raw_.data(), raw_.size()));
  } else {
    size_ = memory_.size();
  }
  const std::string_view head = file_ ? std::string_view(raw_) : memory_;
  markLength_ = markLength(head);
  Mode marked = Mode::Undecided;
  if (markLength_ == 3) marked = Mode::Utf8;
  if (markLength_ == 2) marked = head[0] == '\xFF' ? Mode::Utf16Le : Mode::Utf16Be;
  switch (decoding) {
    case Decoding::Guess: mode_ = marked; break;
    case Decoding::Utf8: mode_ = Mode::Utf8; break;
    case Decoding::Windows1252: mode_ = Mode::Windows1252; break;
    case Decoding::Utf16Le: mode_ = Mode::Utf16Le; break;
    case Decoding::Utf16Be: mode_ = Mode::Utf16Be; break;
  }
  // Another encoding's mark is text in the encoding the user chose.
  if (marked != mode_) markLength_ = 0;

  if (!file_) {
    const std::string_view bytes = memory_.substr(markLength_);
    if (mode_ == Mode::Undecided) {
      mode_ = isValidUtf8(bytes) ? Mode::Utf8 : Mode::Windows1252;
    } else if (mode_ == Mode::Utf8 && !isValidUtf8(bytes)) {
      throw Error(noMapping());
    }
    if (mode_ != Mode::Utf8) {
      // Decoded once, whole; the bytes read from a pipe are then of no use.
      if (mode_ == Mode::Windows1252) {
        appendDecodedWindows1252(bytes, decoded_);
      } else {
        decoded_ = decodeUtf16(bytes, mode_ == Mode::Utf16Le ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
      }
      std::string().swap(owned_);
      memory_ = {};
    }
    return;
  }
  if (mode_ == Mode::Utf8) {
    decide(markLength_);
    if (mode_ != Mode::Utf8) throw Error(noMapping());
  }
  raw_.erase(0, markLength_);
  pieceReady_ = true;
}

Decoding LineReader::decoding() {
  // Undecided, all read so far was ASCII: the rest decides.
  if (mode_ == Mode::Undecided) decide(pieceReady_ ? 0 : raw_.size());
  switch (mode_) {
    case Mode::Windows1252: return Decoding::Windows1252;
    case Mode::Utf16Le: return Decoding::Utf16Le;
    case Mode::Utf16Be: return Decoding::Utf16Be;
    case Mode::Utf8:
    case Mode::Undecided: break;
  }
  return Decoding::Utf8;
}

// Whether the bytes from raw_[from] to the end of the file are all UTF-8;
// the reading then goes on where it was.
void LineReader::decide(std::size_t from) {
  const std::uint64_t resume = position_;
  std::string carry;
  std::string piece(raw_, from);
  bool valid = true;
  for (;;) {
    carry += piece;
    const std::size_t complete = completeLength(carry);
    if (!isValidUtf8(std::string_view(carry).substr(0, complete))) {
      valid = false;
      break;
    }
    carry.erase(0, complete);
    piece.resize(kPiece);
    piece.resize(readRaw(piece.data(), piece.size()));
    if (piece.empty()) {
      valid = carry.empty();
      break;
    }
  }
  file_->seek(resume);
  position_ = resume;
  mode_ = valid ? Mode::Utf8 : Mode::Windows1252;
}

bool LineReader::refill() {
  if (!file_) {
    if (sourceDone_) return false;
    sourceDone_ = true;
    text_ = mode_ == Mode::Utf8 ? memory_.substr(markLength_) : std::string_view(decoded_);
    return true;
  }
  if (sourceDone_) return false;
  if (!pieceReady_) {
    raw_.resize(kPiece);
    raw_.resize(readRaw(raw_.data(), raw_.size()));
  }
  pieceReady_ = false;
  if (raw_.empty()) {
    sourceDone_ = true;
    if (!utf16_) return false;
    decoded_.clear();
    utf16_->finish(decoded_);
    text_ = decoded_;
    return !decoded_.empty();
  }
  if (mode_ == Mode::Undecided && asciiRun(raw_, 0) < raw_.size()) decide(asciiRun(raw_, 0));
  switch (mode_) {
    case Mode::Utf8:
    case Mode::Undecided:  // ASCII so far, which reads alike either way
      text_ = raw_;
      break;
    case Mode::Windows1252:
      decoded_.clear();
      appendDecodedWindows1252(raw_, decoded_);
      text_ = decoded_;
      break;
    case Mode::Utf16Le:
    case Mode::Utf16Be:
      if (!utf16_) utf16_.emplace(mode_ == Mode::Utf16Le ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
      decoded_.clear();
      utf16_->decode(raw_, decoded_);
      text_ = decoded_;
      break;
  }
  return true;
}

std::optional<std::string_view> LineReader::next() { return read(true); }

bool LineReader::skip() { return read(false).has_value(); }

// The next line; without `keep`, a line longer than a piece is not gathered,
// only passed over.
std::optional<std::string_view> LineReader::read(bool keep) {
  if (carryGiven_) {
    // A line of hundreds of megabytes leaves no buffer of its size behind.
    if (carry_.capacity() > 4 * kPiece) {
      std::string().swap(carry_);
    } else {
      carry_.clear();
    }
    carryGiven_ = false;
  }
  if (ended_) return std::nullopt;
  bool begun = false;  // the line began in an earlier piece
  auto whole = [&](std::string_view tail) -> std::string_view {
    if (!begun) return tail;
    if (!keep) return {};
    carry_.append(tail);
    carryGiven_ = true;
    return carry_;
  };
  for (;;) {
    if (at_ < text_.size()) {
      if (pendingCr_) {
        pendingCr_ = false;
        if (text_[at_] == '\n') {
          ++at_;
          continue;
        }
      }
      const std::size_t end = findBreak(text_, at_);
      if (end == text_.size()) {
        if (keep) carry_.append(text_.substr(at_));
        begun = true;
        at_ = end;
        continue;
      }
      const std::string_view line = text_.substr(at_, end - at_);
      if (text_[end] == '\0') {
        // A NUL ends the text; the line before it still counts.
        ended_ = true;
        if (line.empty() && !begun) return std::nullopt;
      } else {
        at_ = end + 1;
        if (text_[end] == '\r') {
          if (at_ < text_.size()) {
            if (text_[at_] == '\n') ++at_;
          } else {
            pendingCr_ = true;
          }
        }
      }
      return whole(line);
    }
    if (!refill()) {
      ended_ = true;
      if (!begun) return std::nullopt;
      return whole({});
    }
    at_ = 0;
  }
}

void LineReader::rewind() {
  at_ = 0;
  std::string().swap(carry_);
  carryGiven_ = pendingCr_ = sourceDone_ = ended_ = false;
  text_ = {};
  if (!file_) return;
  utf16_.reset();
  file_->seek(markLength_);
  position_ = markLength_;
  raw_.resize(kPiece);
  raw_.resize(readRaw(raw_.data(), raw_.size()));
  pieceReady_ = true;
}

LineList readLines(const std::string& path) {
  LineReader reader(path);
  LineList lines;
  // A line gains at most one byte on its break (LF to CR LF); decoding may
  // grow the text further, and then the list grows on its own.
  lines.reserve(static_cast<std::size_t>(reader.size() + reader.size() / 8 + 16));
  while (auto line = reader.next()) lines.add(*line);
  return lines;
}

LineList decodeLines(std::string_view bytes) {
  LineReader reader(InMemory{bytes});
  LineList lines;
  while (auto line = reader.next()) lines.add(*line);
  return lines;
}

void writeLines(const std::string& path, const LineList& lines, Encoding encoding) {
  AtomicFile file(path);
  switch (encoding) {
    case Encoding::Utf8WithMark:
      file.write("\xEF\xBB\xBF");
      file.write(lines.text());
      break;
    case Encoding::Utf8:
      file.write(lines.text());
      break;
    case Encoding::Windows1252: {
      std::string piece;
      piece.reserve(kEncodePiece);
      std::string_view rest = lines.text();
      while (!rest.empty()) {
        const std::size_t length = utf8PrefixLength(rest, kEncodePiece);
        piece.clear();
        appendWindows1252(rest.substr(0, length), piece);
        file.write(piece);
        rest.remove_prefix(length);
      }
      break;
    }
  }
  file.commit();
}

}  // namespace text
