/*
 * POSIX side of the test support. It makes temporary folders with mkdtemp, removes them after
 * restoring owner permissions, and lists folder entries. It runs code or programs in a forked
 * child, capturing standard output and error through two pipes, and reads the exit status and peak
 * memory from wait4. The expected failure texts are the C library's words, and any setup step that
 * fails aborts the test run.
 */
#include "support/system.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace test_support {

// mkdtemp rewrites the XXXXXX in place, hence the writable pattern.data(); without a folder no
// test can go on, so failure aborts.
std::string newTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void removeTempFolder(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // Owner permissions are added throughout before remove_all, so read-only folders can be entered
  // and emptied; every error is ignored, so nothing throws.
  for (fs::recursive_directory_iterator entry(path, ignored), end; entry != end; entry.increment(ignored)) {
    fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path, ignored);
}

std::set<std::string> entriesOf(const std::string& folder) {
  std::set<std::string> names;
  // This iterator overload throws filesystem_error when the folder cannot be read.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// Neither pipe is read to its end before the other: poll serves both, so a child that fills one
// pipe cannot stall while the other is drained.
ProgramRun runForked(const std::function<int()>& body) {
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // After dup2 the child keeps only descriptors 1 and 2, so the parent's reads see end of file
    // once the child exits; _exit skips the parent's atexit handlers and stdio flushing.
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    ::_exit(body());
  }
  ::close(out[1]);
  ::close(err[1]);
  ProgramRun run;
  pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[] = {&run.out, &run.err};
  // A stream counts as closed on end of file or a read error; a failed poll, such as one
  // interrupted by a signal, is simply retried.
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) continue;
    for (int k = 0; k < 2; ++k) {
      // Closed streams carry fd -1, which poll ignores and this loop skips.
      if (fds[k].fd < 0 || fds[k].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[k].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[k]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[k].fd);
        fds[k].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // A child killed by a signal has no exit status and reports -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // peakKiB takes ru_maxrss exactly as wait4 reports it.
  run.peakKiB = usage.ru_maxrss;
  return run;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
  return runForked([&] {
    // The copies give execv the writable char* it takes; argv[0] is the program path itself.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The program speaks the same whatever this machine's locale: a test
    // that wants another language says --language.
    ::setenv("LC_ALL", "C", 1);
    ::execv(program.c_str(), argv.data());
    // Reached only if execv fails; 127 is the shell's status for a command that cannot run.
    return 127;
  });
}

std::string reasonOf(Failure failure) {
  switch (failure) {
    case Failure::NoSuchFile:
    case Failure::NoSuchFolder:
      return "No such file or directory";
    case Failure::IsAFolder:
      return "Is a directory";
    case Failure::NotAFolder:
      return "Not a directory";
    case Failure::ReadOnly:
      return "Permission denied";
    case Failure::Locked:
      break;
  }
  // Locked has no POSIX counterpart, so it falls through to this text.
  return "no such failure on POSIX";
}

void setReadOnly(const std::string& path) {
  // 0444 removes every write bit, for the owner too.
  if (::chmod(path.c_str(), 0444) != 0) std::abort();
}

}  // namespace test_support
