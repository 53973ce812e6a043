#include "text/file_system.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "text/error.h"
#include "text/temporary_files_internal.h"
#include "text/file_system_internal.h"

namespace text {

namespace {

// ReadFile and WriteFile take a 32-bit count.
constexpr DWORD kMaxTransfer = DWORD{1} << 30;

HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t valueOf(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }
const std::intptr_t kNoHandle = valueOf(INVALID_HANDLE_VALUE);

std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(utf8.size(), INT_MAX));
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(std::min<std::size_t>(wide.size(), INT_MAX));
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

// The system's description of an error, in the user's language, without
// the line break Windows ends it with.
std::string describe(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text(buffer != nullptr ? buffer : L"", length);
  ::LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  if (text.empty()) return "System error " + std::to_string(error);
  return narrow(text);
}

[[noreturn]] void cannotOpen(const std::string& path, DWORD error) {
  throw Error(cannotOpenFile(path, describe(error)));
}

[[noreturn]] void cannotCreate(const std::string& path, DWORD error) {
  throw Error(cannotCreateFile(path, describe(error)));
}

bool startsWith(std::wstring_view text, std::wstring_view start) { return text.substr(0, start.size()) == start; }

// The name the system is given for a path: the full path, which a later
// change of the current folder cannot move. One too long for the ordinary
// form (260 characters) gets the \\?\ prefix, so that it works without the
// system's long-path setting; device names (NUL, \\.\...) and names already
// in that form go as they are.
std::wstring systemPath(const std::string& path) {
  std::wstring wide = widen(path);
  if (wide.empty() || startsWith(wide, L"\\\\?\\") || startsWith(wide, L"\\\\.\\")) return wide;
  DWORD length = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return wide;
  std::wstring full(length, L'\0');
  length = ::GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  full.resize(length);
  // The temporary file's name is longer than the target's: keep a margin.
  if (full.size() + 16 < MAX_PATH) return full;
  if (startsWith(full, L"\\\\?\\") || startsWith(full, L"\\\\.\\")) return full;
  if (startsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
  return full;
}

// A name for the temporary file no other writer picks: next to the target,
// and short enough for the file system even when the target's name is at
// its limit.
std::wstring temporaryName(const std::wstring& folder, std::wstring name) {
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  const std::string letters =
      temporarySuffix(static_cast<std::uint64_t>(now.QuadPart) ^ (std::uint64_t{::GetCurrentProcessId()} << 32));
  const std::wstring suffix(letters.begin(), letters.end());
  if (name.size() > 200) {
    name.resize(200);
    if (name.back() >= 0xD800 && name.back() <= 0xDBFF) name.pop_back();  // half a character
  }
  return folder + L"." + name + L"." + suffix;
}

// The file a path names once symbolic links and junctions are followed, so
// that writing through a link replaces what it points to.
std::wstring finalPath(HANDLE file, const std::wstring& fallback) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD length =
        ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
    if (length == 0) return fallback;
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
  return fallback;
}

constinit TemporaryFiles<wchar_t> temporaryFiles;

// Runs on a thread of its own while the others go on. A temporary file
// still open is only marked for deletion (it is shared for that), and goes
// when the process ends and its handles close.
BOOL WINAPI removeTemporaryFilesAndEnd(DWORD) {
  temporaryFiles.removeAll([](const wchar_t* path) { ::DeleteFileW(path); });
  return FALSE;  // on to the system's handler, which ends the process
}

bool writeAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kMaxTransfer));
    if (!::WriteFile(handle, bytes.data(), size, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path) {
  // Others may go on reading, writing, renaming or deleting the file while
  // it is read, as they may on Linux.
  const HANDLE file =
      ::CreateFileW(systemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) cannotOpen(path, ::GetLastError());
  handle_ = valueOf(file);
  regular_ = ::GetFileType(file) == FILE_TYPE_DISK;
  if (regular_) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
      const DWORD error = ::GetLastError();
      ::CloseHandle(file);
      cannotOpen(path, error);
    }
    size_ = static_cast<std::uint64_t>(size.QuadPart);
  }
}

InputFile::~InputFile() { ::CloseHandle(handleOf(handle_)); }

std::size_t InputFile::read(char* buffer, std::size_t size) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, kMaxTransfer));
  if (::ReadFile(handleOf(handle_), buffer, want, &got, nullptr)) return got;
  const DWORD error = ::GetLastError();
  // A pipe whose writer has gone has ended.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  cannotOpen(path_, error);
}

void InputFile::seek(std::uint64_t offset) {
  LARGE_INTEGER to{};
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!::SetFilePointerEx(handleOf(handle_), to, nullptr, FILE_BEGIN)) cannotOpen(path_, ::GetLastError());
}

// The C library's text for an errno number, as on Linux.
void InputFile::fail(int error) const {
  char reason[256] = "";
  ::strerror_s(reason, sizeof reason, error);
  throw Error(cannotOpenFile(path_, reason));
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)), handle_(kNoHandle) {
  std::wstring target = systemPath(path_);
  if (target.empty()) cannotCreate(path_, ERROR_PATH_NOT_FOUND);

  // What is there now: nothing, a file to replace, a folder, or a device to
  // write in place. Asking only for its attributes never meets another
  // program's lock.
  const HANDLE probe =
      ::CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  const bool exists = probe != INVALID_HANDLE_VALUE;
  DWORD keptAttributes = 0;
  if (!exists) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) cannotCreate(path_, error);
  } else {
    const DWORD type = ::GetFileType(probe);
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(probe, &information);
    if (type == FILE_TYPE_DISK) target = finalPath(probe, target);
    ::CloseHandle(probe);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
      // A device or a pipe cannot be replaced, only written.
      const HANDLE device = ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
      if (device == INVALID_HANDLE_VALUE) cannotCreate(path_, ::GetLastError());
      handle_ = valueOf(device);
      return;
    }
    // A folder, or a file marked read-only, is what Windows itself refuses
    // to open for writing; Wine running as root would not.
    if (known && (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
      cannotCreate(path_, ERROR_ACCESS_DENIED);
    }
    // What the file is marked as stays, as the Linux code keeps the
    // permission bits; it has changed, so it is due for the archive.
    if (known) {
      keptAttributes = (information.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                        FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)) |
                       FILE_ATTRIBUTE_ARCHIVE;
    }
    // Refused now rather than after the whole document is written: a file
    // that another program holds without sharing, or that its access rights
    // keep from this user.
    const HANDLE check = ::CreateFileW(target.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (check == INVALID_HANDLE_VALUE) cannotCreate(path_, ::GetLastError());
    ::CloseHandle(check);
  }
  target_ = narrow(target);

  const std::size_t slash = target.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring name = target.substr(folder.size());
  if (name.empty()) cannotCreate(path_, ERROR_ACCESS_DENIED);  // a path that ends on a folder
  for (int attempt = 0; handle_ == kNoHandle; ++attempt) {
    const std::wstring candidate = temporaryName(folder, name);
    // Shared for deletion only, so that an interruption can remove it.
    const HANDLE file = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = valueOf(file);
      tempPath_ = narrow(candidate);
      interruptSlot_ = temporaryFiles.add(candidate);
    } else {
      const DWORD error = ::GetLastError();
      if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100) cannotCreate(path_, error);
    }
  }
  replacing_ = exists;
  if (keptAttributes != 0) {
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = keptAttributes;
    if (!::SetFileInformationByHandle(handleOf(handle_), FileBasicInfo, &basic, sizeof basic)) {
      const DWORD error = ::GetLastError();
      discard();
      cannotCreate(path_, error);
    }
  }
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(std::string_view bytes) {
  if (handle_ == kNoHandle || !writeAll(handleOf(handle_), bytes)) fail();
}

void AtomicFile::commit() {
  if (handle_ == kNoHandle) fail();
  // As on Linux: the data reaches the disk before the name moves, so that
  // after a power cut the target holds the old or the new text; a new file
  // has no earlier version to lose, and skips the wait.
  if (!tempPath_.empty() && replacing_ && !::FlushFileBuffers(handleOf(handle_))) fail();
  if (!::CloseHandle(handleOf(std::exchange(handle_, kNoHandle)))) fail();
  if (tempPath_.empty()) return;
  // A rename, which replaces the target in one step. (ReplaceFileW is no
  // single step, and under Wine leaves a file of its own behind when the
  // target is held.)
  const std::wstring target = widen(target_);
  if (!::MoveFileExW(widen(tempPath_).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DWORD error = ::GetLastError();
    // Windows says "access denied" for a target that a program has opened
    // since the start (a viewer showing the old document); say that instead.
    if (error == ERROR_ACCESS_DENIED) {
      const HANDLE check = ::CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
      if (check != INVALID_HANDLE_VALUE) {
        ::CloseHandle(check);
      } else if (::GetLastError() == ERROR_SHARING_VIOLATION) {
        error = ERROR_SHARING_VIOLATION;
      }
    }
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
  if (handle_ != kNoHandle) ::CloseHandle(handleOf(std::exchange(handle_, kNoHandle)));
  if (!tempPath_.empty()) ::DeleteFileW(widen(std::exchange(tempPath_, std::string())).c_str());
  temporaryFiles.release(std::exchange(interruptSlot_, -1));
}

void removeTemporaryFilesOnInterrupt() { ::SetConsoleCtrlHandler(removeTemporaryFilesAndEnd, TRUE); }

PathKind pathKind(const std::string& path) {
  const std::wstring system = systemPath(path);
  // Device names (NUL, CON, COM1) come back from GetFullPathNameW in the
  // device namespace, as pipes are named.
  if (startsWith(system, L"\\\\.\\")) return PathKind::Other;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (system.empty() || !::GetFileAttributesExW(system.c_str(), GetFileExInfoStandard, &data)) {
    return PathKind::Missing;
  }
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Folder : PathKind::RegularFile;
}

// Asking only for attributes opens a file without meeting another
// program's lock; a device is never opened (a pipe would be connected to).
std::optional<FileIdentity> fileIdentity(const std::string& path) {
  const std::wstring system = systemPath(path);
  if (system.empty() || startsWith(system, L"\\\\.\\")) return std::nullopt;
  const HANDLE file = ::CreateFileW(system.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(file, &information);
  ::CloseHandle(file);
  if (!known) return std::nullopt;
  return FileIdentity{information.dwVolumeSerialNumber,
                      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

void writeStandardOutput(std::string_view bytes) {
  if (!writeAll(::GetStdHandle(STD_OUTPUT_HANDLE), bytes)) throw Error(writeFailed());
}

void writeStandardOutputText(std::string_view text) {
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(output, &mode)) {
    writeStandardOutput(text);
    return;
  }
  // The console's code page would garble UTF-8; UTF-16 it shows.
  const std::wstring wide = widen(text);
  DWORD written = 0;
  if (!::WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)) {
    throw Error(writeFailed());
  }
}

void writeStandardError(std::string_view text) {
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(error, &mode)) {
    writeAll(error, text);
    return;
  }
  // A console shows UTF-16, and the progress line's escape sequences only
  // in this mode (off by default in the classic console).
  if ((mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0) ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  const std::wstring wide = widen(text);
  DWORD written = 0;
  ::WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

bool standardErrorIsTerminal() {
  DWORD mode = 0;
  return ::GetConsoleMode(::GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  // argv holds the arguments in the ANSI code page, which loses the
  // characters it lacks; the UTF-16 command line has them all.
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
  std::vector<std::string> arguments;
  for (int k = 1; k < count; ++k) arguments.push_back(narrow(wide[k]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace text
