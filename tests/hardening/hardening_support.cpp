#include "hardening_support.h"

#include "text/error.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace hardening {

TempFolder::TempFolder() : path_(test_support::newTempFolder("pintara-hardening")) {}

// Read-only files and folders left by a test must not keep their files.
TempFolder::~TempFolder() { test_support::removeTempFolder(path_); }

std::set<std::string> TempFolder::entries() const { return test_support::entriesOf(path_); }

std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const text::Error& e) {
    return e.what();
  }
  return "no error";
}

#ifndef _WIN32

namespace {

void limitFileSize(unsigned long long limitBytes) {
  if (limitBytes == 0) return;
  // Ignored, SIGXFSZ turns the write past the limit into an EFBIG failure,
  // as a full disk's ENOSPC would be, instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit size{limitBytes, limitBytes};
  ::setrlimit(RLIMIT_FSIZE, &size);
}

}  // namespace

Outcome inChild(const std::function<void()>& action, unsigned long long limitBytes) {
  return test_support::runForked([&] {
    limitFileSize(limitBytes);
    const std::string message = errorOf(action);
    const ssize_t written = ::write(1, message.data(), message.size());
    return written == static_cast<ssize_t>(message.size()) ? 0 : 1;
  });
}

Outcome runProgram(const std::string& program, const std::vector<std::string>& args,
                   unsigned long long limitBytes) {
  return test_support::runForked([&] {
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

#endif

}  // namespace hardening
