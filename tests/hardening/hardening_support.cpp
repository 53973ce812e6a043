#include "hardening_support.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "text/error.h"

namespace hardening {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "pintara-hardening-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Read-only folders left by a test must not keep their files.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

std::set<std::string> TempFolder::entries() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename().string());
  return names;
}

std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const text::Error& e) {
    return e.what();
  }
  return "no error";
}

namespace {

void limitFileSize(unsigned long long limitBytes) {
  if (limitBytes == 0) return;
  // Ignored, SIGXFSZ turns the write past the limit into an EFBIG failure,
  // as a full disk's ENOSPC would be, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit size{limitBytes, limitBytes};
  ::setrlimit(RLIMIT_FSIZE, &size);
}

// Forks; the child runs body with its standard output and error sent
// through pipes, which no file-size limit applies to, and the parent
// collects both.
Outcome forked(const std::function<int()>& body) {
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) std::abort();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    ::_exit(body());
  }
  ::close(out[1]);
  ::close(err[1]);
  Outcome outcome;
  pollfd fds[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[] = {&outcome.out, &outcome.err};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) continue;
    for (int k = 0; k < 2; ++k) {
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
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.peakKiB = usage.ru_maxrss;
  return outcome;
}

}  // namespace

Outcome inChild(const std::function<void()>& action, unsigned long long limitBytes) {
  return forked([&] {
    limitFileSize(limitBytes);
    const std::string message = errorOf(action);
    const ssize_t written = ::write(1, message.data(), message.size());
    return written == static_cast<ssize_t>(message.size()) ? 0 : 1;
  });
}

Outcome runProgram(const std::string& program, const std::vector<std::string>& args,
                   unsigned long long limitBytes) {
  return forked([&] {
    limitFileSize(limitBytes);
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    return 127;
  });
}

}  // namespace hardening
