#include "text/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "text/error.h"
#include "text/temporary_files_internal.h"
#include "text/file_system_internal.h"
#include "text/utf8.h"

namespace text {

namespace {

[[noreturn]] void cannotOpen(const std::string& path, int error) {
  throw Error(cannotOpenFile(path, std::strerror(error)));
}

[[noreturn]] void cannotCreate(const std::string& path, int error) {
  throw Error(cannotCreateFile(path, std::strerror(error)));
}

int fdOf(std::intptr_t handle) { return static_cast<int>(handle); }

// A name for the temporary file no other writer picks: hidden, next to the
// target, and short enough for the file system even when the target's name
// is at its limit.
std::string temporaryName(const std::string& folder, const std::string& name) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::string suffix =
      temporarySuffix(static_cast<std::uint64_t>(now.tv_nsec) ^ (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                      (static_cast<std::uint64_t>(::getpid()) << 16));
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

constinit TemporaryFiles<char> temporaryFiles;

extern "C" void removeTemporaryFilesAndEnd(int signal) {
  temporaryFiles.removeAll([](const char* path) { ::unlink(path); });
  // The handler is reset to the default (SA_RESETHAND) and the signal is
  // blocked until the handler returns: then it ends the process, whose
  // parent sees it ended by that signal.
  ::raise(signal);
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), std::min<std::size_t>(bytes.size(), INT_MAX));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw Error(writeFailed());
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path) {
  // Without O_NONBLOCK, opening a pipe that no program writes to would wait
  // for a writer for ever; once open, reads block again, and such a pipe
  // reads as empty.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) cannotOpen(path, errno);
  handle_ = fd;
  struct stat status {};
  const int error = ::fstat(fd, &status) != 0 ? errno : S_ISDIR(status.st_mode) ? EISDIR : 0;
  const int flags = error == 0 ? ::fcntl(fd, F_GETFL) : -1;
  if (error != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int reason = error != 0 ? error : errno;
    ::close(fd);
    cannotOpen(path, reason);
  }
  regular_ = S_ISREG(status.st_mode);
  size_ = regular_ ? static_cast<std::uint64_t>(status.st_size) : 0;
}

InputFile::~InputFile() { ::close(fdOf(handle_)); }

std::size_t InputFile::read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fdOf(handle_), buffer, std::min<std::size_t>(size, INT_MAX));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) fail(errno);
  }
}

void InputFile::seek(std::uint64_t offset) {
  if (::lseek(fdOf(handle_), static_cast<off_t>(offset), SEEK_SET) < 0) fail(errno);
}

void InputFile::fail(int error) const { cannotOpen(path_, error); }

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), target_(followLinks(path_)), handle_(-1) {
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
      // A device or a pipe cannot be replaced, only written. A pipe that no
      // program reads from is refused (ENXIO) instead of waited on for ever;
      // once open, writes block again.
      handle_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
      if (handle_ < 0) cannotCreate(path_, errno);
      const int flags = ::fcntl(fdOf(handle_), F_GETFL);
      if (flags < 0 || ::fcntl(fdOf(handle_), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        discard();
        cannotCreate(path_, error);
      }
      return;
    }
    // rename() would replace a read-only file whenever its folder is
    // writable, and root passes access() anyway: the mode bits decide.
    if (::access(target_.c_str(), W_OK) != 0) cannotCreate(path_, errno);
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) cannotCreate(path_, EACCES);
  }

  for (int attempt = 0; handle_ < 0; ++attempt) {
    std::string candidate = temporaryName(folder, name);
    // Mode 0666 lets the umask and default ACLs act as on any new file.
    handle_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle_ >= 0) {
      tempPath_ = std::move(candidate);
      interruptSlot_ = temporaryFiles.add(tempPath_);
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
      [[maybe_unused]] const int ignored = ::fchown(fdOf(handle_), status.st_uid, status.st_gid);
    }
    if (::fchmod(fdOf(handle_), status.st_mode & 07777) != 0) {
      const int error = errno;
      discard();
      cannotCreate(path_, error);
    }
  }
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(std::string_view bytes) {
  if (handle_ < 0) fail();
  try {
    writeAll(fdOf(handle_), bytes);
  } catch (const Error&) {
    fail();
  }
}

void AtomicFile::commit() {
  if (handle_ < 0) fail();
  // When a file is replaced, the data reaches the disk before the name
  // moves, so that after a power cut the target holds the old or the new
  // text, never an empty or partial one; a late failure (EIO, or ENOSPC on
  // NFS) is also still reported here, before the target is touched. A new
  // file has no earlier version to lose, and skips the wait.
  if (!tempPath_.empty() && replacing_) {
    int result;
    do {
      result = ::fdatasync(fdOf(handle_));
    } while (result != 0 && errno == EINTR);
    if (result != 0) fail();
  }
  const int fd = fdOf(std::exchange(handle_, -1));
  // close() is where some file systems (NFS among them) report a failed write.
  if (::close(fd) != 0 && errno != EINTR) fail();
  if (tempPath_.empty()) return;
  if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    cannotCreate(path_, error);
  }
  tempPath_.clear();
  temporaryFiles.release(std::exchange(interruptSlot_, -1));
}

void AtomicFile::fail() {
  discard();
  throw Error(writeFailed());
}

void AtomicFile::discard() {
  if (handle_ >= 0) ::close(fdOf(std::exchange(handle_, -1)));
  if (!tempPath_.empty()) ::unlink(std::exchange(tempPath_, std::string()).c_str());
  temporaryFiles.release(std::exchange(interruptSlot_, -1));
}

void removeTemporaryFilesOnInterrupt() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction before {};
    if (::sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporaryFilesAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

PathKind pathKind(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return PathKind::Missing;
  if (S_ISREG(status.st_mode)) return PathKind::RegularFile;
  return S_ISDIR(status.st_mode) ? PathKind::Folder : PathKind::Other;
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

void writeStandardOutput(std::string_view bytes) { writeAll(STDOUT_FILENO, bytes); }

void writeStandardOutputText(std::string_view text) { writeStandardOutput(text); }

void writeStandardError(std::string_view text) {
  try {
    writeAll(STDERR_FILENO, text);
  } catch (const Error&) {
  }
}

bool standardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace text
