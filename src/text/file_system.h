#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

// The few things the program asks of the operating system's files and
// standard streams, in one place, so that another system needs another
// implementation of this header and nothing else (file_system_posix.cpp,
// file_system_windows.cpp). Paths are UTF-8, as the dialogs and the command
// line give them.
namespace text {

// The failures to open, create and write a file, the system's own words as
// the reason; the importers say the same of the files they open. Their
// words are the program's own from its first version, which users and their
// scripts know: they are the source, the same in Italian.
inline Message cannotOpenFile(const std::string& path, std::string_view reason) {
  return msg("text", "Cannot open file \"%1\". %2").arg(path).arg(reason);
}
inline Message cannotCreateFile(const std::string& path, std::string_view reason) {
  return msg("text", "Cannot create file \"%1\". %2").arg(path).arg(reason);
}
inline Message cannotCreateFile(const std::string& path, const Message& reason) {
  return msg("text", "Cannot create file \"%1\". %2").arg(path).arg(reason);
}
inline Message writeFailed() { return msg("text", "Stream write error"); }

// A file opened for reading, a piece at a time. A pipe that no program
// writes to reads as empty instead of waiting for a writer.
// Throws Error("Cannot open file \"<path>\". <reason>") from every call.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // A regular file has a size and can be read again from anywhere; a pipe
  // or a device can only be read on.
  bool isRegular() const { return regular_; }
  std::uint64_t size() const { return size_; }

  // Up to `size` bytes; 0 only at the end.
  std::size_t read(char* buffer, std::size_t size);
  // Regular files only.
  void seek(std::uint64_t offset);

  // Throws the open error for an errno number (EFBIG: a device that never ends).
  [[noreturn]] void fail(int error) const;

 private:
  std::string path_;
  std::intptr_t handle_;
  bool regular_ = false;
  std::uint64_t size_ = 0;
};

// A file written under a temporary name in the target's folder and put in
// the target's place by commit(), once its data is on the disk. Destroyed
// without commit, or after a failure, it leaves no trace and the target as it
// was. A symbolic link is followed: the file it points to is replaced. An
// existing target keeps its permission bits (on Windows its attributes); one
// that is not a regular file (a device, a pipe) is written in place, a pipe
// without a reader refused. An interruption removes the temporary file when
// the program asked for it (removeTemporaryFilesOnInterrupt).
// The constructor throws Error("Cannot create file \"<path>\". <reason>"),
// also for a target without any write permission bit (on Windows one marked
// read-only, or held by another program without sharing); write() and commit()
// throw Error("Stream write error"), commit() the create error when the
// target cannot be replaced.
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

  std::string path_;        // as given, for messages
  std::string target_;      // the file replaced, links followed
  std::string tempPath_;    // empty when writing the target in place
  int interruptSlot_ = -1;  // where an interruption finds tempPath_; -1: nowhere
  bool replacing_ = false;  // an earlier version exists and must survive a crash
  std::intptr_t handle_;
};

// What a path names now, links followed, found without opening it: opening
// a pipe to write would wait for a reader. Missing also when it cannot be
// looked at; Other is a device, a pipe or a socket.
enum class PathKind { Missing, RegularFile, Folder, Other };
PathKind pathKind(const std::string& path);

// A file as the file system knows it, whatever the path's spelling and
// through symbolic and hard links: its device and inode (on Windows its
// volume and file index).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Nothing when the path names nothing, or cannot be looked at.
std::optional<FileIdentity> fileIdentity(const std::string& path);

// From now on an interruption (SIGINT, SIGTERM, SIGHUP; on Windows Ctrl+C,
// Ctrl+Break and closing the console) first removes the temporary files of
// the atomic files being written, then ends the process as it would have
// ended without this. A signal the process was started ignoring stays
// ignored. For programs, once at the start: a library leaves the signals to
// its program.
void removeTemporaryFilesOnInterrupt();

// Writes to the process's standard output; throws Error("Stream write error").
void writeStandardOutput(std::string_view bytes);
// A text for whoever reads standard output (the help), written as it is; a
// Windows console shows its characters beyond ASCII too. Throws as above.
void writeStandardOutputText(std::string_view text);

// A message for whoever reads standard error, written as it is (no line-end
// translation); a Windows console shows its characters beyond ASCII too. A
// message that cannot be written is dropped: it must not stop the work.
void writeStandardError(std::string_view text);
bool standardErrorIsTerminal();

// The command line's arguments after the program's name, in UTF-8 whatever
// the system's code page.
std::vector<std::string> commandLineArguments(int argc, char** argv);

}  // namespace text
