#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

// What the tests ask of the operating system, one implementation per
// system (system_posix.cpp, system_windows.cpp), as the file layer does.
namespace test_support {

// A fresh folder under the system's temporary folder, its path in UTF-8.
std::string newTempFolder(const std::string& prefix);

// Removes a folder and all it holds, read-only files and folders and paths
// over 260 characters included; never throws.
void removeTempFolder(const std::string& path);

// The names in a folder, hidden ones included; a temporary file left
// behind shows up here.
std::set<std::string> entriesOf(const std::string& folder);

// What a program said and how it ended.
struct ProgramRun {
  int status = -1;  // exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
  long peakKiB = 0;  // its peak resident memory (POSIX only)
};

// Runs a program (arguments in UTF-8) to its end, with its standard output
// and error captured.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args);

#ifndef _WIN32
// Runs body in a forked child process, its return value the exit status.
// POSIX only: Windows has no fork.
ProgramRun runForked(const std::function<int()>& body);
#endif

// The failures the tests provoke, in the system's words as the file layer
// gives them: the C library's on POSIX; FormatMessageW's on Windows, in the
// user's language.
enum class Failure {
  NoSuchFile,
  NoSuchFolder,  // a folder on the way is missing
  IsAFolder,
  NotAFolder,  // a file on the way where a folder should be
  ReadOnly,
  Locked,  // Windows: another program holds the file without sharing it
};
std::string reasonOf(Failure failure);

// Marks a file read-only: no write permission bits on POSIX, the
// read-only attribute on Windows.
void setReadOnly(const std::string& path);

}  // namespace test_support
