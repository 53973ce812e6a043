// Faults of the machine met for real: a disk that fills up (a file-size
// limit in a child process), targets without write permission, folders
// that are not there, a file gone between the dialog and the read, and
// paths a person would type; on Windows also files that another program
// holds, and paths over 260 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#ifdef _WIN32
#include "support/held_file_windows.h"
#endif

#include "hardening_support.h"
#include "kml/run.h"
#include "table/commands.h"
#include "table/table.h"
#include "table/table_file.h"
#include "text/error.h"
#include "text/text_file.h"

namespace {

using hardening::errorOf;
using hardening::fileBytes;
using hardening::putBytes;
using test_support::Failure;
using test_support::reasonOf;

namespace fs = std::filesystem;

const std::string kCli = PINTARA_KML_CLI;

// A table whose save takes a few megabytes, in Windows-1252 or in UTF-8.
table::Table surveyTable(bool beyondWindows1252) {
  table::Table t;
  table::pulisciTabella(t, 40'000, 4);
  const char* headers[] = {"Nome", "Lat", "Lon", "Quota"};
  for (int c = 0; c < 4; ++c) t.setHeader(c, headers[c]);
  for (int r = 0; r < t.rowCount(); ++r) {
    t.setCell(0, r, (beyondWindows1252 ? "Ω " : "Città ") + std::to_string(r));
    t.setCell(1, r, "45," + std::to_string(100000 + r));
    t.setCell(2, r, "9," + std::to_string(200000 + r));
    t.setCell(3, r, std::to_string(r % 900));
  }
  return t;
}

// A full disk is stood in for by a file-size limit in a child process;
// Windows has neither, and its counterpart is a target another program
// holds (below): the write fails after the document is made.
#ifndef _WIN32
TEST(Faults, AFullDiskWhileSavingATableLeavesThePreviousFile) {
  for (bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "Windows-1252");
    const table::Table t = surveyTable(utf8);
    for (unsigned long long limit : {1ull, 4096ull, 1'000'000ull}) {
      SCOPED_TRACE(limit);
      hardening::TempFolder folder;
      putBytes(folder / "rilievo.txt", "previous\r\n");
      const auto outcome = hardening::inChild([&] { table::writeTableFile(folder / "rilievo.txt", t); }, limit);
      EXPECT_EQ(outcome.status, 0);
      EXPECT_EQ(outcome.out, "Stream write error");
      EXPECT_EQ(fileBytes(folder / "rilievo.txt"), "previous\r\n");
      EXPECT_EQ(folder.entries(), std::set<std::string>{"rilievo.txt"});
    }
    // A new file that does not fit is not left half-written either.
    hardening::TempFolder folder;
    const auto outcome = hardening::inChild([&] { table::writeTableFile(folder / "nuovo.txt", t); }, 65536);
    EXPECT_EQ(outcome.out, "Stream write error");
    EXPECT_TRUE(folder.entries().empty());
  }
}

TEST(Faults, AFullDiskWhileWritingAKmlLeavesThePreviousFile) {
  hardening::TempFolder folder;
  table::writeTableFile(folder / "rilievo.txt", surveyTable(false));
  putBytes(folder / "rilievo.kml", "previous kml");
  const std::set<std::string> before = folder.entries();
  // 17 MB for single points, written in batches of 4 MB; 1 MB for paths.
  const struct {
    const char* mode;
    unsigned long long limit;
  } cases[] = {{"--joined", 1}, {"--joined", 20'000}, {"--decimal-point", 1},
               {"--decimal-point", 20'000}, {"--decimal-point", 9'000'000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.limit) + " " + c.mode);
    const auto outcome = hardening::runProgram(kCli, {"-q", c.mode, folder / "rilievo.txt"}, c.limit);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "Stream write error.\n");
    EXPECT_EQ(fileBytes(folder / "rilievo.kml"), "previous kml");
    EXPECT_EQ(folder.entries(), before);
  }
  // Standard output that is a full device: the same message.
  const auto full = hardening::runProgram("/bin/sh", {"-c", "exec \"$0\" -q -o - \"$1\" > /dev/full", kCli,
                                                      folder / "rilievo.txt"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "Stream write error.\n");
  // The help too, which was said to be written.
  const auto help = hardening::runProgram("/bin/sh", {"-c", "exec \"$0\" --help > /dev/full", kCli});
  EXPECT_EQ(help.status, 1);
  EXPECT_EQ(help.err, "Stream write error.\n");
  // Within the limit the same run writes the file.
  const auto fits = hardening::runProgram(kCli, {"-q", folder / "rilievo.txt"}, 100'000'000);
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fileBytes(folder / "rilievo.kml").rfind("<?xml", 0), 0u);
  EXPECT_EQ(folder.entries(), before);
}
#endif

// Root passes every permission check, so only the target's own mode bits
// can make it read-only; the writers honour them for everyone. On Windows
// the read-only attribute, which Wine running as root would not honour
// either.
TEST(Faults, AReadOnlyTargetIsRefusedAndLeftAsItWas) {
  hardening::TempFolder folder;
  const std::string saved = folder / "sola lettura.txt";
  putBytes(saved, "previous\r\n");
  test_support::setReadOnly(saved);
  table::Table t;
  table::pulisciTabella(t, 1, 2);
  t.setCell(0, 0, "x");
  EXPECT_EQ(errorOf([&] { table::writeTableFile(saved, t); }),
            "Cannot create file \"" + saved + "\". " + reasonOf(Failure::ReadOnly));
  EXPECT_EQ(fileBytes(saved), "previous\r\n");

  table::writeTableFile(folder / "t.txt", surveyTable(false));
  const std::string kml = folder / "bloccato.kml";
  putBytes(kml, "previous kml");
  test_support::setReadOnly(kml);
  const auto outcome = hardening::runProgram(kCli, {"-q", "-o", kml, folder / "t.txt"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, text::errorBoxText("Cannot create file \"" + kml + "\". " + reasonOf(Failure::ReadOnly)) + "\n");
  EXPECT_EQ(fileBytes(kml), "previous kml");
  EXPECT_EQ(folder.entries(), (std::set<std::string>{"sola lettura.txt", "t.txt", "bloccato.kml"}));

  // Reading a read-only file is fine.
  putBytes(folder / "r.txt", "A\tB\r\n1\t2\r\n");
  test_support::setReadOnly(folder / "r.txt");
  EXPECT_EQ(table::readTableFile(folder / "r.txt").table.cell(1, 0), "2");
}

TEST(Faults, AMissingFolderIsNamedInTheMessage) {
  hardening::TempFolder folder;
  const std::string missing = folder / "non esiste/rilievo.txt";
  table::Table t;
  table::pulisciTabella(t, 1, 1);
  const std::string noSuchFolder = reasonOf(Failure::NoSuchFolder);
  EXPECT_EQ(errorOf([&] { table::writeTableFile(missing, t); }),
            "Cannot create file \"" + missing + "\". " + noSuchFolder);
  EXPECT_EQ(errorOf([&] { table::readTableFile(missing); }), "Cannot open file \"" + missing + "\". " + noSuchFolder);
  const auto outcome = hardening::runProgram(kCli, {"-q", "-o", folder / "non esiste/x.kml", missing});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, text::errorBoxText("Cannot open file \"" + missing + "\". " + noSuchFolder) + "\n");
  putBytes(folder / "t.txt", "Lat\tLon\r\n45\t9\r\n");
  const auto noFolder = hardening::runProgram(kCli, {"-q", "-o", folder / "non esiste/x.kml", folder / "t.txt"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_EQ(noFolder.err,
            text::errorBoxText("Cannot create file \"" + (folder / "non esiste/x.kml") + "\". " + noSuchFolder) + "\n");
  // A folder where a file is wanted.
  EXPECT_EQ(errorOf([&] { table::readTableFile(folder.path()); }),
            "Cannot open file \"" + folder.path() + "\". " + reasonOf(Failure::IsAFolder));
  EXPECT_EQ(errorOf([&] { table::writeTableFile(folder.path(), t); }),
            "Cannot create file \"" + folder.path() + "\". " + reasonOf(Failure::IsAFolder));
  EXPECT_EQ(folder.entries(), std::set<std::string>{"t.txt"});
}

TEST(Faults, AFileDeletedBetweenTheDialogAndTheReadChangesNothing) {
  hardening::TempFolder folder;
  const std::string chosen = folder / "scelto.txt";
  putBytes(chosen, "A\tB\r\n1\t2\r\n");
  // The dialog has returned the name; the file goes before the read.
  table::OpenedTable current = table::readTableFile(chosen);
  ASSERT_TRUE(fs::remove(pathOf(chosen)));
  const std::string gone = "Cannot open file \"" + chosen + "\". " + reasonOf(Failure::NoSuchFile);
  EXPECT_EQ(errorOf([&] { current = table::readTableFile(chosen); }), gone);
  EXPECT_EQ(current.table.cell(1, 0), "2");
  EXPECT_EQ(current.layerName, "scelto");
  const auto outcome = hardening::runProgram(kCli, {"-q", chosen});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, text::errorBoxText(gone) + "\n");
  EXPECT_TRUE(folder.entries().empty());

  // Deleted between the save dialog and the write: the save creates it.
  table::writeTableFile(chosen, current.table);
  EXPECT_EQ(fileBytes(chosen), "A\tB\r\n1\t2\r\n");
}

TEST(Faults, PathsWithBlanksAndNonAsciiCharactersWork) {
  hardening::TempFolder folder;
  const std::string inner = folder / "Rilievi 2024 – Località Città";
  ASSERT_TRUE(fs::create_directory(pathOf(inner)));
  const std::string table = inner + "/Via Roma 中 ü  .txt";
  putBytes(table, "Nome\tLat\tLon\r\nPunto 1\t45,1\t9,2\r\n");
  table::OpenedTable opened = table::readTableFile(table);
  EXPECT_EQ(opened.layerName, "Via Roma 中 ü  ");
  EXPECT_EQ(opened.table.cell(0, 0), "Punto 1");
  table::writeTableFile(inner + "/copia è.txt", opened.table);
  EXPECT_EQ(fileBytes(inner + "/copia è.txt"), "Nome\tLat\tLon\r\nPunto 1\t45,1\t9,2\r\n");

  const auto outcome = hardening::runProgram(kCli, {"-q", "--no-desc", table});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  kml::Options options;
  options.layerName = opened.layerName;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(fileBytes(inner + "/Via Roma 中 ü  .kml"), kml::buildDocument(opened.table, options, roles));
}

#ifdef _WIN32
TEST(Faults, AFileAnotherProgramHoldsIsRefusedAndLeftAsItWas) {
  hardening::TempFolder folder;
  table::writeTableFile(folder / "t.txt", surveyTable(false));
  const std::string saved = folder / "aperto.txt";
  putBytes(saved, "previous\r\n");
  const std::string kml = folder / "aperto.kml";
  putBytes(kml, "previous kml");
  const std::set<std::string> before = folder.entries();
  const std::string locked = reasonOf(Failure::Locked);
  {
    // Held without sharing, as an editor that locks what it opens.
    HeldFile table(saved, 0);
    HeldFile document(kml, 0);
    ASSERT_TRUE(table.held() && document.held());
    EXPECT_EQ(errorOf([&] { table::readTableFile(saved); }), "Cannot open file \"" + saved + "\". " + locked);
    EXPECT_EQ(errorOf([&] { table::writeTableFile(saved, surveyTable(false)); }),
              "Cannot create file \"" + saved + "\". " + locked);
    const auto outcome = hardening::runProgram(kCli, {"-q", "-o", kml, folder / "t.txt"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, text::errorBoxText("Cannot create file \"" + kml + "\". " + locked) + "\n");
  }
  EXPECT_EQ(fileBytes(saved), "previous\r\n");
  EXPECT_EQ(fileBytes(kml), "previous kml");
  EXPECT_EQ(folder.entries(), before);
  // Let go, the same run writes it.
  const auto outcome = hardening::runProgram(kCli, {"-q", "-o", kml, folder / "t.txt"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(fileBytes(kml).rfind("<?xml", 0), 0u);
  EXPECT_EQ(folder.entries(), before);
}

// Past 260 characters a path works on Windows only in its \\?\ form, which
// the file layer takes by itself; the test makes its folders that way.
TEST(Faults, APathOver260CharactersWorks) {
  hardening::TempFolder folder;
  std::string deep = folder.path();
  for (int k = 0; deep.size() < 300; ++k) {
    deep += "\\Cartella di rilievo n\u00B0 " + std::to_string(k);
    const std::wstring whole = L"\\\\?\\" + std::filesystem::absolute(pathOf(deep)).make_preferred().wstring();
    ASSERT_TRUE(::CreateDirectoryW(whole.c_str(), nullptr)) << ::GetLastError();
  }
  const std::string table = deep + "\\Via Roma \u4E2D.txt";
  ASSERT_GT(table.size(), 260u);
  const std::string longForm = "\\\\?\\" + utf8Of(std::filesystem::absolute(pathOf(deep)).make_preferred());

  putBytes(folder / "t.txt", "Nome\tLat\tLon\r\nPunto 1\t45,1\t9,2\r\n");
  const table::OpenedTable small = table::readTableFile(folder / "t.txt");
  table::writeTableFile(table, small.table);
  EXPECT_EQ(fileBytes(longForm + "\\Via Roma \u4E2D.txt"), "Nome\tLat\tLon\r\nPunto 1\t45,1\t9,2\r\n");
  const table::OpenedTable opened = table::readTableFile(table);
  EXPECT_EQ(opened.layerName, "Via Roma \u4E2D");
  EXPECT_EQ(opened.table.cell(0, 0), "Punto 1");

  const auto outcome = hardening::runProgram(kCli, {"-q", "--no-desc", table});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  kml::Options options;
  options.layerName = opened.layerName;
  kml::RoleSelection roles;
  roles.latitude = "Lat";
  roles.longitude = "Lon";
  EXPECT_EQ(fileBytes(longForm + "\\Via Roma \u4E2D.kml"), kml::buildDocument(opened.table, options, roles));
  // Replacing a file there keeps no temporary file beside it.
  table::writeTableFile(table, small.table);
  EXPECT_EQ(test_support::entriesOf(deep), (std::set<std::string>{"Via Roma \u4E2D.kml", "Via Roma \u4E2D.txt"}));
}
#endif

}  // namespace
