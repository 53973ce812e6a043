// The user's files against their own command: an output that is one of the
// tables read, under any spelling or link, or that is no file at all (a
// pipe, a device); names that are not UTF-8; texts of megabytes in the
// messages; a run interrupted half-way. Each refusal says why, leaves every
// file as it was and no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "support/unzipped.h"
#endif

#include "hardening_support.h"
#include "kml/run.h"
#include "table/table_file.h"
#include "text/error.h"
#include "text/utf8.h"

namespace {

namespace fs = std::filesystem;
using hardening::fileBytes;
using hardening::putBytes;

const std::string kCli = PINTARA_KML_CLI;
const std::string kTable = "Nome\tLat\tLon\r\nP1\t45,1\t9,2\r\nP2\t45,2\t9,3\r\n";
const std::string kDefaultLatitude =
    "--lat not given and no column is headed lat, latitude, latitudine, nord, north, y, n; the headers are ";

// Every regular file of the folder, its size and a digest of its bytes:
// what a refused run must leave as it was. A digest, so that a failure
// never prints (or diffs) a partial file of megabytes; no pipe is read,
// which would wait for a writer.
std::map<std::string, std::pair<std::size_t, std::size_t>> filesIn(const hardening::TempFolder& folder) {
  std::map<std::string, std::pair<std::size_t, std::size_t>> files;
  for (const std::string& name : folder.entries()) {
    if (!fs::is_regular_file(pathOf(folder / name))) continue;
    const std::string bytes = fileBytes(folder / name);
    files[name] = {bytes.size(), std::hash<std::string>()(bytes)};
  }
  return files;
}

std::vector<std::string> sortedLines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string err;  // standard error, exactly
};

void expectRefused(const hardening::TempFolder& folder, const std::vector<Refusal>& cases) {
  const auto before = filesIn(folder);
  const auto names = folder.entries();
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome = hardening::runProgram(c.args.front(), {c.args.begin() + 1, c.args.end()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(sortedLines(outcome.err), sortedLines(c.err));
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(folder.entries(), names);
  }
}

std::string ownTable(const std::string& output) {
  return "Cannot write \"" + output + "\" over the table it is made from: name another file with -o or --output-dir.\n";
}

std::string notAFile(const std::string& output) {
  return "Cannot create file \"" + output +
         "\". It is a device or a pipe, not a file: write to standard output with -o - instead.\n";
}

// Only the literal `-o track.kml track.kml` was refused: the guard compared
// path strings, and every other spelling replaced the user's table.
TEST(OwnFiles, AnOutputIsNeverATableItReads) {
  hardening::TempFolder folder;
  putBytes(folder / "tab.txt", kTable);
  fs::create_directory(pathOf(folder / "sotto"));
  ASSERT_EQ(hardening::runProgram(kCli, {"-q", "-o", folder / "track.kml", folder / "tab.txt"}).status, 0);
  ASSERT_EQ(hardening::runProgram(kCli, {"-q", "-o", folder / "tab.kml", folder / "tab.txt"}).status, 0);
  std::error_code noLink;
  fs::create_hard_link(pathOf(folder / "tab.txt"), pathOf(folder / "legame.txt"), noLink);
  const std::string dir = folder.path();
  std::vector<Refusal> cases = {
      {"--output-dir beside the table", {kCli, "-q", "--output-dir", dir + "/", folder / "track.kml"},
       ownTable(folder / "track.kml")},
      {"-o through the current folder", {kCli, "-q", "-o", dir + "/./track.kml", folder / "track.kml"},
       ownTable(dir + "/./track.kml")},
      {"--output-dir through a folder and back", {kCli, "-q", "--output-dir", dir + "/sotto/../", folder / "track.kml"},
       ownTable(dir + "/sotto/../track.kml")},
      {"a text table through -o", {kCli, "-q", "-o", dir + "/sotto/../tab.txt", folder / "tab.txt"},
       ownTable(dir + "/sotto/../tab.txt")},
      // Two tables whose outputs differ as texts: each is the other's or its own.
      {"another table of the run", {kCli, "-q", folder / "tab.txt", dir + "/./tab.kml"},
       "pintara-kml: " + (folder / "tab.txt") + ": Cannot write \"" + (folder / "tab.kml") + "\" over \"" + dir +
           "/./tab.kml\", another TABLE of this run: convert it apart, or name another folder with --output-dir.\n"
           "pintara-kml: " + dir + "/./tab.kml: " + ownTable(dir + "/./tab.kml")},
#ifdef _WIN32
      {"backslashes", {kCli, "-q", "-o", dir + "\\track.kml", folder / "track.kml"}, ownTable(dir + "\\track.kml")},
      {"the NUL device", {kCli, "-q", "-o", "NUL", folder / "tab.txt"}, notAFile("NUL")},
#else
      {"a device", {kCli, "-q", "-o", "/dev/null", folder / "tab.txt"}, notAFile("/dev/null")},
      {"the relative spellings of the report",
       {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" -q -o ./track.kml track.kml", kCli, dir}, ownTable("./track.kml")},
      {"--output-dir .", {"/bin/sh", "-c", "cd \"$1\" && exec \"$0\" -q --output-dir . track.kml", kCli, dir},
       ownTable("./track.kml")},
#endif
  };
  if (!noLink) {
    cases.push_back({"a hard link", {kCli, "-q", "-o", folder / "legame.txt", folder / "tab.txt"},
                     ownTable(folder / "legame.txt")});
  }
#ifndef _WIN32
  ASSERT_EQ(::symlink("tab.txt", (folder / "collegamento.txt").c_str()), 0);
  cases.push_back({"a symbolic link", {kCli, "-q", "-o", folder / "collegamento.txt", folder / "tab.txt"},
                   ownTable(folder / "collegamento.txt")});
  // A pipe with no reader held the run for ever; as the default output or
  // in --output-dir it is refused too.
  ASSERT_EQ(::mkfifo((folder / "tubo").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder / "sotto/tab.kml").c_str(), 0600), 0);
  putBytes(folder / "p.txt", kTable);
  ASSERT_EQ(::mkfifo((folder / "p.kml").c_str(), 0600), 0);
  cases.push_back({"-o a pipe", {kCli, "-q", "-o", folder / "tubo", folder / "tab.txt"}, notAFile(folder / "tubo")});
  cases.push_back({"a pipe in --output-dir", {kCli, "-q", "--output-dir", folder / "sotto", folder / "tab.txt"},
                   notAFile(folder / "sotto/tab.kml")});
  cases.push_back({"a pipe beside the table", {kCli, "-q", folder / "p.txt"}, notAFile(folder / "p.kml")});
#endif
  expectRefused(folder, cases);

  // Standard output is no file of the folder, and the table's name in
  // another folder is another file.
  const auto toStandardOutput = hardening::runProgram(kCli, {"-q", "-o", "-", folder / "tab.txt"});
  EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
  const auto elsewhere = hardening::runProgram(kCli, {"-q", "-o", folder / "sotto/tab.txt", folder / "tab.txt"});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(fileBytes(folder / "sotto/tab.txt"), toStandardOutput.out);
  EXPECT_EQ(fileBytes(folder / "tab.txt"), kTable);
}

// A header of megabytes, or thousands of them, was echoed whole: 508 MB on
// standard error for a 100 MB header. A message shows 200 bytes of it and
// says how many columns there are; a cell in a message is cut alike.
TEST(OwnFiles, MessagesCutLongTexts) {
  hardening::TempFolder folder;
  putBytes(folder / "largo.txt", std::string(4'000'000, 'x') + "\r\n1\r\n");
  std::string many;
  for (int c = 0; c < 16'382; ++c) many += c ? "\ta" : "a";
  putBytes(folder / "molte.txt", many + "\r\n" + many + "\r\n");
  putBytes(folder / "punti.txt", "N\tLat\tLon\r\n1\t45\t9\r\n" + std::string(1'000'000, '7') + "x\t45\t9\r\n");
  putBytes(folder / "punti.kml", "previous");
  std::string forty = "'a'";
  for (int k = 1; k < 40; ++k) forty += ", 'a'";

  const auto oneHeader = hardening::runProgram(kCli, {"-q", "-o", "-", folder / "largo.txt"});
  EXPECT_EQ(oneHeader.status, 2);
  EXPECT_EQ(oneHeader.err,
            "pintara-kml: " + kDefaultLatitude + "'" + std::string(200, 'x') +
                "\u2026' (1 column), taken from line 1 as the header\n");
  const auto manyHeaders = hardening::runProgram(kCli, {"-q", "-o", "-", "--lat", "Lat", folder / "molte.txt"});
  EXPECT_EQ(manyHeaders.status, 2);
  EXPECT_EQ(manyHeaders.err, "pintara-kml: --lat: no column is headed 'Lat'; the headers are " + forty +
                                 ", \u2026 (16382 columns)\n");
  const auto cell = hardening::runProgram(kCli, {"-q", "--joined", "--cut", folder / "punti.txt"});
  EXPECT_EQ(cell.status, 1);
  EXPECT_EQ(cell.err, "'" + std::string(200, '7') + "\u2026' is not a valid integer value.\n");
  EXPECT_EQ(fileBytes(folder / "punti.kml"), "previous");
}

#ifndef _WIN32
// POSIX file names are bytes: a name in Windows-1252 wrote its raw byte
// into <name>, and no XML reader would take the document. (Windows gives
// names in UTF-16, always characters.)
TEST(OwnFiles, NamesThatAreNotUtf8StillGiveDocuments) {
  hardening::TempFolder folder;
  const std::string table = folder / "Localit\xE0.txt";
  putBytes(table, kTable);
  const table::OpenedTable opened = table::readTableFile(table);
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  auto document = [&](const std::string& layer) {
    kml::Options options;
    options.layerName = layer;
    return kml::buildDocument(opened.table, options, roles);
  };
  EXPECT_EQ(opened.layerName, "Localit\uFFFD");

  ASSERT_EQ(hardening::runProgram(kCli, {"-q", "--no-desc", table}).status, 0);
  EXPECT_EQ(fileBytes(folder / "Localit\xE0.kml"), document("Localit\uFFFD"));
  const auto layer = hardening::runProgram(kCli, {"-q", "--no-desc", "-o", "-", "--layer", "x\xE0y", table});
  ASSERT_EQ(layer.status, 0) << layer.err;
  EXPECT_EQ(layer.out, document("x\uFFFDy"));

  ASSERT_EQ(hardening::runProgram(kCli, {"-q", "--regions", table}).status, 0);
  const auto archived = unzipped(folder / "Localit\xE0.kmz", "doc.kml");
  if (!archived) GTEST_SKIP() << "unzip is not installed";
  EXPECT_TRUE(text::isValidUtf8(*archived));
  EXPECT_NE(archived->find("<name>Localit\uFFFD.kml</name>"), std::string::npos);
}

// A child pintara-kml converting a table big enough to be caught writing.
class Conversion {
 public:
  explicit Conversion(const std::vector<std::string>& args) {
    child_ = ::fork();
    if (child_ != 0) return;
    // As a shell starts it: a test run in the background ignores SIGINT,
    // which the child would keep ignoring.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    std::vector<std::string> copies = args;
    std::vector<char*> argv{const_cast<char*>(kCli.c_str())};
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(kCli.c_str(), argv.data());
    ::_exit(127);
  }
  ~Conversion() {
    if (child_ > 0 && !ended_) {
      ::kill(child_, SIGKILL);
      wait();
    }
  }
  bool running() {
    int status = 0;
    if (::waitpid(child_, &status, WNOHANG) == 0) return true;
    ended_ = true;
    status_ = status;
    return false;
  }
  void send(int signal) { ::kill(child_, signal); }
  int wait() {
    if (!ended_) ::waitpid(child_, &status_, 0);
    ended_ = true;
    return status_;
  }

 private:
  pid_t child_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

std::size_t hiddenFiles(const hardening::TempFolder& folder) {
  const auto names = folder.entries();
  return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n[0] == '.'; }));
}

// Ctrl+C or SIGTERM during a long run left its hidden partial file (617 MB
// for 6M rows) beside the output.
TEST(OwnFiles, AnInterruptedRunLeavesNoPartialFile) {
  hardening::TempFolder folder;
  {
    // Streamed to the disk: 500,000 rows, about 15 MB.
    std::ofstream out(pathOf(folder / "grande.txt"), std::ios::binary);
    out << "Nome\tLat\tLon\r\n";
    char line[64];
    for (int r = 0; r < 500'000; ++r) {
      const int n = std::snprintf(line, sizeof line, "P%d\t45,%06d\t9,%06d\r\n", r, r * 7 % 1000000, r * 13 % 1000000);
      out.write(line, n);
    }
  }
  putBytes(folder / "altra.txt", fileBytes(folder / "grande.txt"));
  putBytes(folder / "grande.kml", "previous");
  putBytes(folder / "altra.kml", "previous too");
  const auto before = filesIn(folder);
  const struct {
    const char* name;
    int signal;
    std::vector<std::string> args;
    std::size_t partials;  // hidden files to wait for
  } cases[] = {
      {"SIGTERM", SIGTERM, {"-q", folder / "grande.txt"}, 1},
      {"SIGINT", SIGINT, {"-q", "-o", folder / "grande.kml", folder / "grande.txt"}, 1},
      {"SIGHUP", SIGHUP, {folder / "grande.txt"}, 1},
      // Each on a core of its own, when there are two.
      {"two tables at once", SIGTERM, {"-q", folder / "grande.txt", folder / "altra.txt"},
       std::thread::hardware_concurrency() > 1 ? 2u : 1u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Conversion run(c.args);
    const auto start = std::chrono::steady_clock::now();
    while (hiddenFiles(folder) < c.partials && run.running() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(hiddenFiles(folder), c.partials) << "the run was not caught writing";
    // Past the few instructions between making a file and noting it down.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    run.send(c.signal);
    const int status = run.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(filesIn(folder), before);
    EXPECT_EQ(hiddenFiles(folder), 0u);
    for (const std::string& name : folder.entries()) {
      if (name[0] == '.') fs::remove(pathOf(folder / name));  // each case on its own
    }
  }
}
#endif

}  // namespace
