/*
 * Shared helpers for the KML tests: a table built from string rows, a temporary folder tied to an
 * object's lifetime, and shell commands run with their output captured. They also compare against
 * golden files, reporting the first differing line, and split a document on CRLF. The schema and
 * well-formedness checks pass all written paths to an external Linux program in one run and skip
 * on Windows.
 */
#include "kml_test_support.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "support/system.h"
#include "support/utf8_path.h"
#include "text/line_list.h"

namespace kml_test {

// Columns are appended before their headers are set; a row shorter than the headers leaves its
// remaining cells unset, and an empty row {} sets none.
table::Table makeTable(const std::vector<std::string>& headers,
                       const std::vector<std::vector<std::string>>& rows) {
  table::Table t;
  for (std::size_t c = 0; c < headers.size(); ++c) {
    t.appendColumn();
    t.setHeader(static_cast<int>(c), headers[c]);
  }
  t.setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      t.setCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
    }
  }
  return t;
}

kml::RoleSelection selectRoles(const std::string& latitude, const std::string& longitude,
                               const std::string& altitude, const std::string& description,
                               const std::string& colour) {
  return {latitude, longitude, altitude, description, colour};
}

// The folder is created on construction and removed in the destructor, so files written there last
// only as long as the object.
TempDir::TempDir() : path_(pathOf(test_support::newTempFolder("pintara-kml"))) {}

TempDir::~TempDir() { test_support::removeTempFolder(utf8Of(path_)); }

std::filesystem::path TempDir::write(const std::string& name, std::string_view bytes) const {
  const std::filesystem::path file = path_ / name;
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Checking the stream after the write catches a failed open as well as a failed write, and
  // throws instead of leaving a later step to read a missing file.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file;
}

// xmllint and the schema validator are Linux programs: on Windows the
// checks skip, and the Linux build checks the same documents, whose bytes
// the golden files hold.
#ifndef _WIN32
namespace {

// Shell single quoting: nothing inside '...' is special, so an embedded quote closes the string,
// adds an escaped quote and reopens it; it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) {
    if (c == '\'') {
      result += "'\\''";
    } else {
      result += c;
    }
  }
  return result + "'";
}

}  // namespace

CommandResult runCommand(const std::string& program,
                         const std::vector<std::filesystem::path>& files) {
  // The program text reaches the shell as it is, so it may carry options; only the file paths are
  // quoted, and 2>&1 sends error messages into the output too.
  std::string command = program;
  for (const auto& file : files) command += " " + quoted(file.string());
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot run " + command};
  std::string output;
  char buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  // The exit code when the program ended normally; -1 when it ended otherwise or could not be
  // started.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

#endif

void expectSchemaValid(const std::vector<std::filesystem::path>& files) {
#ifdef _WIN32
  GTEST_SKIP() << "the KML schema validator is a Linux program; the Linux build checks " << files.size()
               << " documents of the same bytes";
#else
  // The validator path is fixed at build time; when nothing is there the check skips instead of
  // failing.
  if (!std::filesystem::exists(PINTARA_KML_VALIDATE)) {
    GTEST_SKIP() << "no KML schema validator at " << PINTARA_KML_VALIDATE
                 << ": the shared folder with the offline schemas is not beside the project";
  }
  const CommandResult result = runCommand(quoted(PINTARA_KML_VALIDATE), files);
  EXPECT_EQ(result.status, 0) << result.output;
#endif
}

void expectWellFormed(const std::vector<std::filesystem::path>& files) {
#ifdef _WIN32
  GTEST_SKIP() << "xmllint is a Linux program; the Linux build checks " << files.size()
               << " documents of the same bytes";
#else
  const CommandResult result = runCommand("xmllint --noout --nonet", files);
  EXPECT_EQ(result.status, 0) << result.output;
#endif
}

// Returns 0 for equal texts, else the 1-based line of the first difference, counted by LFs in the
// common prefix: "a\nb" against "a\nc" gives 2; when one text is a prefix of the other, the line
// where the shorter ends.
std::size_t firstDifferentLine(std::string_view expected, std::string_view actual) {
  if (expected == actual) return 0;
  std::size_t line = 1;
  for (std::size_t i = 0; i < expected.size() && i < actual.size() && expected[i] == actual[i];
       ++i) {
    if (expected[i] == '\n') ++line;
  }
  return line;
}

namespace {

// Lines are 1-based and a trailing CR is dropped, so failure reports show CRLF lines without the
// CR.
std::string_view lineAt(std::string_view text, std::size_t number) {
  for (std::size_t n = 1; n < number; ++n) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return "(no such line)";
    text.remove_prefix(end + 1);
  }
  text = text.substr(0, text.find('\n'));
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

}  // namespace

void expectMatchesGolden(const std::string& name, std::string_view bytes) {
  const std::filesystem::path file = std::filesystem::path(PINTARA_KML_GOLDEN) / name;
  const char* update = std::getenv("PINTARA_UPDATE_GOLDEN");
  // With the update variable set to 1 the golden file is rewritten from the actual bytes, and the
  // test still fails so a rewrite never passes unnoticed.
  if (update != nullptr && std::string_view(update) == "1") {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ADD_FAILURE() << "rewrote " << name << "; review the difference before committing";
    return;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << name << " (PINTARA_UPDATE_GOLDEN=1 writes it)";
  const std::string expected((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  const std::size_t line = firstDifferentLine(expected, bytes);
  EXPECT_EQ(line, 0u) << name << " differs first at line " << line
                      << "\n  expected: " << lineAt(expected, line)
                      << "\n  actual:   " << lineAt(bytes, line);
}

// Splits on CRLF only: a final CRLF adds no empty line, text after the last CRLF becomes a line,
// and a lone LF stays inside its line.
std::vector<std::string> linesOf(std::string_view document) {
  std::vector<std::string> result;
  while (!document.empty()) {
    const std::size_t end = document.find("\r\n");
    result.emplace_back(document.substr(0, end));
    if (end == std::string_view::npos) break;
    document.remove_prefix(end + 2);
  }
  return result;
}

std::vector<std::string> linesOf(const text::LineList& lines) { return linesOf(lines.text()); }

}  // namespace kml_test
