#include "table/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <utility>

#include "table/codec.h"
#include "table/error.h"

namespace table {

namespace {

const char kNoMapping[] = "No mapping for the Unicode character exists in the target multi-byte code page";
const char kWriteError[] = "Stream write error";

// Windows-1252 is encoded a piece at a time, so a large list never exists
// twice in memory.
constexpr std::size_t kEncodePiece = std::size_t{1} << 20;

// What is read from a device or a pipe at most.
constexpr std::size_t kMaxStreamBytes = std::size_t{1} << 30;

[[noreturn]] void cannotOpen(const std::string& path, int error) {
  throw Error("Cannot open file \"" + path + "\". " + std::strerror(error));
}

[[noreturn]] void cannotCreate(const std::string& path, int error) {
  throw Error("Cannot create file \"" + path + "\". " + std::strerror(error));
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

 private:
  int fd_;
};

std::string readBytes(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe that no program writes to would wait
  // for a writer for ever; once open, reads block again, and such a pipe
  // reads as empty.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) cannotOpen(path, errno);
  Descriptor file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) cannotOpen(path, errno);
  if (S_ISDIR(status.st_mode)) cannotOpen(path, EISDIR);
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) cannotOpen(path, errno);

  // One byte more than the size, so the read that meets the end needs no room.
  const bool regular = S_ISREG(status.st_mode);
  std::string bytes;
  bytes.resize(regular ? static_cast<std::size_t>(status.st_size) + 1 : 65536);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      // A device or a pipe may never end (/dev/zero): past a bound no table
      // file reaches, it is refused instead of filling the memory.
      if (!regular && used >= kMaxStreamBytes) cannotOpen(path, EFBIG);
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t n = ::read(fd, bytes.data() + used, std::min<std::size_t>(bytes.size() - used, INT_MAX));
    if (n < 0) {
      if (errno == EINTR) continue;
      cannotOpen(path, errno);
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return bytes;
}

bool startsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

bool hasByte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// Position of the first CR or LF at or after i, or the text's size.
std::size_t findBreak(std::string_view text, std::size_t i) {
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (hasByte(word, '\r') || hasByte(word, '\n')) break;
    i += 8;
  }
  while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
  return i;
}

// Cuts decoded text into lines; a NUL ends the text.
LineList splitLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  LineList lines;
  // Each line gains a CR LF and each break took at least one byte, so the
  // list needs at most one byte more per break, and two for a last line.
  const auto breaks = std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
  lines.reserve(text.size() + static_cast<std::size_t>(breaks) + 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = findBreak(text, i);
    lines.add(text.substr(i, end - i));
    i = end;
    if (i < text.size()) i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  }
  return lines;
}

// A name for the temporary file no other writer picks: hidden, next to the
// target, and short enough for the file system even when the target's name
// is at its limit.
std::string temporaryName(const std::string& folder, const std::string& name) {
  static std::atomic<std::uint64_t> counter{0};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t seed = static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                       (static_cast<std::uint64_t>(::getpid()) << 16) ^ (counter++ * 0x9E3779B97F4A7C15ULL);
  seed ^= seed >> 33;
  seed *= 0xFF51AFD7ED558CCDULL;
  seed ^= seed >> 33;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (int k = 0; k < 8; ++k) {
    suffix.push_back(kDigits[seed % 36]);
    seed /= 36;
  }
  return folder + "." + name.substr(0, utf8PrefixLength(name, 200)) + "." + suffix;
}

// The file a path names once symbolic links are followed, so that writing
// through a link replaces what it points to and not the link itself.
std::string followLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    if (n < 0 || static_cast<std::size_t>(n) == sizeof buffer) return path;
    std::string link(buffer, static_cast<std::size_t>(n));
    if (link.front() == '/') {
      path = std::move(link);
    } else {
      const std::size_t slash = path.rfind('/');
      path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
    }
  }
  return path;
}

// Decodes the bytes; `owner`, when given, holds them and is emptied as soon
// as a decoded copy makes them useless, before the list grows.
LineList decode(std::string_view text, std::string* owner) {
  std::string decoded;
  if (startsWith(text, "\xEF\xBB\xBF")) {
    text.remove_prefix(3);
    if (!isValidUtf8(text)) throw Error(kNoMapping);
    return splitLines(text);
  }
  if (startsWith(text, "\xFF\xFE")) {
    decoded = decodeUtf16(text.substr(2), ByteOrder::LittleEndian);
  } else if (startsWith(text, "\xFE\xFF")) {
    decoded = decodeUtf16(text.substr(2), ByteOrder::BigEndian);
  } else if (isValidUtf8(text)) {
    return splitLines(text);
  } else {
    decoded = decodeWindows1252(text);
  }
  if (owner) std::string().swap(*owner);
  return splitLines(decoded);
}

}  // namespace

LineList readLines(const std::string& path) {
  std::string bytes = readBytes(path);
  return decode(bytes, &bytes);
}

LineList decodeLines(std::string_view bytes) { return decode(bytes, nullptr); }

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

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), target_(followLinks(path_)) {
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
  const std::string name = target_.substr(folder.size());
  if (name.empty()) cannotCreate(path_, target_.empty() ? ENOENT : EISDIR);

  struct stat status {};
  const bool exists = ::stat(target_.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) cannotCreate(path_, errno);
  if (exists) {
    if (S_ISDIR(status.st_mode)) cannotCreate(path_, EISDIR);
    if (!S_ISREG(status.st_mode)) {
      // A device or a pipe cannot be replaced, only written.
      fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
      if (fd_ < 0) cannotCreate(path_, errno);
      return;
    }
    // rename() would replace a read-only file whenever its folder is
    // writable, and root passes access() anyway: the mode bits decide.
    if (::access(target_.c_str(), W_OK) != 0) cannotCreate(path_, errno);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) cannotCreate(path_, EACCES);
  }

  for (int attempt = 0; fd_ < 0; ++attempt) {
    std::string candidate = temporaryName(folder, name);
    // Mode 0666 lets the umask and default ACLs act as on any new file.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      tempPath_ = std::move(candidate);
    } else if (errno != EEXIST || attempt == 100) {
      cannotCreate(path_, errno);
    }
  }
  replacing_ = exists;
  if (exists) {
    // Owner and group can only be kept where the rights allow; the
    // permission bits always can, and are set after chown, which clears
    // set-id bits.
    if (status.st_uid != ::geteuid() || status.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(fd_, status.st_uid, status.st_gid);
    }
    if (::fchmod(fd_, status.st_mode & 07777) != 0) {
      const int error = errno;
      discard();
      cannotCreate(path_, error);
    }
  }
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(std::string_view bytes) {
  if (fd_ < 0) fail();
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), std::min<std::size_t>(bytes.size(), INT_MAX));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail();
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void AtomicFile::commit() {
  if (fd_ < 0) fail();
  // When a file is replaced, the data reaches the disk before the name
  // moves, so that after a power cut the target holds the old or the new
  // text, never an empty or partial one; a late failure (EIO, or ENOSPC on
  // NFS) is also still reported here, before the target is touched. A new
  // file has no earlier version to lose, and skips the wait.
  if (!tempPath_.empty() && replacing_) {
    int result;
    do {
      result = ::fdatasync(fd_);
    } while (result != 0 && errno == EINTR);
    if (result != 0) fail();
  }
  const int fd = std::exchange(fd_, -1);
  // close() is where some file systems (NFS among them) report a failed write.
  if (::close(fd) != 0 && errno != EINTR) fail();
  if (tempPath_.empty()) return;
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    cannotCreate(path_, error);
  }
  tempPath_.clear();
}

void AtomicFile::fail() {
  discard();
  throw Error(kWriteError);
}

void AtomicFile::discard() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!tempPath_.empty()) ::unlink(std::exchange(tempPath_, std::string()).c_str());
}

}  // namespace table
