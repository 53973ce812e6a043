#include "support/system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "support/utf8_path.h"

namespace test_support {

namespace {

std::wstring wide(const std::string& utf8) { return pathOf(utf8).wstring(); }

// One argument as CommandLineToArgvW and the C runtime split it again.
std::wstring quoted(const std::wstring& argument) {
  // An argument passes bare only if it is non-empty and has no whitespace or quote; an empty one
  // must become "" or it vanishes.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring result = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and one more escapes the quote, so a\"b becomes
    // "a\\\"b"; elsewhere they stay as they are.
    result.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    result.push_back(c);
  }
  result.append(2 * backslashes, L'\\');
  return result + L"\"";
}

// The \\?\ form of a path, which no length limit applies to.
std::wstring longForm(const std::string& path) {
  return L"\\\\?\\" + std::filesystem::absolute(pathOf(path)).make_preferred().wstring();
}

// Attributes are reset to normal before each deletion, so read-only files and folders go too;
// failures are ignored and the folder itself is removed last.
void removeAll(const std::wstring& folder) {
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring inner = folder + L"\\" + name;
      ::SetFileAttributesW(inner.c_str(), FILE_ATTRIBUTE_NORMAL);
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        removeAll(inner);
      } else {
        ::DeleteFileW(inner.c_str());
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
  }
  ::RemoveDirectoryW(folder.c_str());
}

// Reading ends when ReadFile fails, as it does once the child's write end closes, or when it
// returns no bytes.
std::string readAll(HANDLE pipe) {
  std::string text;
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  return text;
}

}  // namespace

// A clash with an existing folder makes create_directory return false, and another random name is
// tried, up to 100 times.
std::string newTempFolder(const std::string& prefix) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / pathOf(prefix + "-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder)) return utf8Of(folder);
  }
  std::abort();
}

void removeTempFolder(const std::string& path) { removeAll(longForm(path)); }

std::set<std::string> entriesOf(const std::string& folder) {
  std::set<std::string> names;
  WIN32_FIND_DATAW found{};
  // The long form lets folders deeper than 260 characters be listed; a folder that cannot be
  // opened yields an empty set.
  const HANDLE search = ::FindFirstFileW((longForm(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.insert(utf8Of(std::filesystem::path(name)));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
  // The program speaks the same whatever this machine's locale: a test that
  // wants another language says --language.
  ::SetEnvironmentVariableW(L"LC_ALL", L"C");
  // The absolute path serves as the application name and, quoted, as the command line's first
  // argument.
  const std::wstring application = std::filesystem::absolute(pathOf(program)).wstring();
  std::wstring commandLine = quoted(application);
  for (const std::string& argument : args) commandLine += L" " + quoted(wide(argument));

  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  if (!::CreatePipe(&outRead, &outWrite, &inherited, 0) || !::CreatePipe(&errRead, &errWrite, &inherited, 0)) {
    std::abort();
  }
  // Only the child's ends are inherited.
  ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  // NUL as standard input gives the child end of input at once instead of a console.
  const HANDLE nothing = ::CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                       OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  // Wine now and then fails to start a child that starts the next time (seen
  // once in a CI run among thousands of starts); a real fault fails them all.
  bool started = false;
  DWORD error = ERROR_SUCCESS;
  // Up to three attempts, 100 ms apart; error keeps the last attempt's code.
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) ::Sleep(100);
    started = ::CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &startup, &process);
    if (!started) error = ::GetLastError();
  }
  ::CloseHandle(outWrite);
  ::CloseHandle(errWrite);
  ::CloseHandle(nothing);
  ProgramRun run;
  // Once the parent's copies of the write ends are closed, the pipes end when the child exits,
  // which ends readAll.
  if (started) {
    // Error output is read on a thread while output is read here, so the child never blocks on a
    // full pipe.
    std::thread errors([&] { run.err = readAll(errRead); });
    run.out = readAll(outRead);
    errors.join();
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    // If the exit code cannot be read, status keeps its -1.
    if (::GetExitCodeProcess(process.hProcess, &status)) run.status = static_cast<int>(status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
  } else {
    // A program that never started keeps status -1, and err names the Win32 error code.
    run.err = "cannot start " + program + " (error " + std::to_string(error) + ")";
  }
  ::CloseHandle(outRead);
  ::CloseHandle(errRead);
  return run;
}

std::string reasonOf(Failure failure) {
  DWORD code = ERROR_SUCCESS;
  // IsAFolder and ReadOnly share ERROR_ACCESS_DENIED, and NoSuchFolder and NotAFolder share
  // ERROR_PATH_NOT_FOUND, so each pair gives one text.
  switch (failure) {
    case Failure::NoSuchFile:
      code = ERROR_FILE_NOT_FOUND;
      break;
    case Failure::NoSuchFolder:
    case Failure::NotAFolder:
      code = ERROR_PATH_NOT_FOUND;
      break;
    case Failure::IsAFolder:
    case Failure::ReadOnly:
      code = ERROR_ACCESS_DENIED;
      break;
    case Failure::Locked:
      code = ERROR_SHARING_VIOLATION;
      break;
  }
  wchar_t* buffer = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer, so it must be freed with LocalFree; language 0 follows the system's default lookup.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  // A failed lookup returns length 0 with no buffer, which gives empty text.
  std::wstring text(buffer != nullptr ? buffer : L"", length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  // Trailing line breaks and spaces are trimmed above, so the reason compares equal to the file
  // layer's text.
  return utf8Of(std::filesystem::path(text));
}

void setReadOnly(const std::string& path) {
  // The attributes are replaced by FILE_ATTRIBUTE_READONLY alone, not added to.
  if (!::SetFileAttributesW(wide(path).c_str(), FILE_ATTRIBUTE_READONLY)) std::abort();
}

}  // namespace test_support
