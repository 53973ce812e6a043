#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/system.h"

namespace hardening {

using ::fileBytes;
using ::putBytes;

// A fresh folder under the system's temporary folder, removed with all it
// holds at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  // Names of the files in the folder, hidden ones included.
  std::set<std::string> entries() const;

 private:
  std::string path_;
};


// The message of the text::Error that action throws, or "no error".
std::string errorOf(const std::function<void()>& action);

// What a child process said and how it ended.
using Outcome = test_support::ProgramRun;

using test_support::runProgram;

#ifndef _WIN32
// POSIX only: Windows has neither fork nor a file-size limit for a process.

// Runs action in a child process whose file-size limit is limitBytes (no
// limit when 0), as a disk that fills up there would; the child prints
// errorOf(action) on its standard output.
Outcome inChild(const std::function<void()>& action, unsigned long long limitBytes = 0);

// Runs a program in a child process with that file-size limit.
Outcome runProgram(const std::string& program, const std::vector<std::string>& args, unsigned long long limitBytes);
#endif

}  // namespace hardening
