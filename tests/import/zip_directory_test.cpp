/*
 * Checks import::readZipDirectory against archives built byte by byte. Little-endian helpers
 * assemble central directory entries and end records. archive() joins data, directory and end
 * record with matching offsets, and listed() writes the bytes to a temporary file and reads the
 * directory back. The cases cover plain, commented and prefixed archives, ZIP64 sizes and counts,
 * and bytes that are not an archive or hold a damaged directory. They also cover a count too large
 * to list and, when zip support is built, an archive from the project's own writer.
 */
#include "import/zip_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hardening/hardening_support.h"
#ifdef PINTARA_WITH_ZIP
#include "text/byte_sink.h"
#include "zip/archive_writer.h"
#endif

namespace {

using import::ZipDirectory;
using Status = ZipDirectory::Status;

// Writes the low size bytes of value, least significant first: little(0x0102, 2) gives 0x02 then
// 0x01. Any higher bytes are dropped.
std::string little(std::uint64_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

// A central directory entry; the data it points to need not exist, since
// the directory is all that is read.
std::string entry(const std::string& name, std::uint32_t packed, std::uint32_t size, const std::string& extra = {}) {
  // The fixed fields follow the central directory header's order, then come the name and the extra
  // field. Only the packed size, the size, the name and the extra vary. The name and extra lengths
  // go in 2 bytes each, 46 fixed bytes in all.
  return little(0x02014b50, 4) + little(20, 2) + little(20, 2) + little(0, 2) + little(8, 2) + little(0, 4) +
         little(0, 4) + little(packed, 4) + little(size, 4) + little(name.size(), 2) + little(extra.size(), 2) +
         little(0, 2) + little(0, 2) + little(0, 2) + little(0, 4) + little(0, 4) + name + extra;
}

std::string endRecord(std::uint64_t count, std::uint64_t size, std::uint64_t offset, const std::string& comment = {}) {
  // The count is written twice, for this disk and in total. Size and offset are cut to 4 bytes,
  // which is why 0xFFFFFFFF fills them in the ZIP64 cases.
  return little(0x06054b50, 4) + little(0, 2) + little(0, 2) + little(count, 2) + little(count, 2) + little(size, 4) +
         little(offset, 4) + little(comment.size(), 2) + comment;
}

// An archive of data bytes, then a directory of these entries.
std::string archive(const std::string& data, const std::vector<std::string>& entries, const std::string& comment = {}) {
  std::string directory;
  for (const std::string& e : entries) directory += e;
  // The directory starts right after the data, so its offset is data.size(); empty data puts it at
  // 0.
  return data + directory + endRecord(entries.size(), directory.size(), data.size(), comment);
}

ZipDirectory listed(const std::string& bytes) {
  hardening::TempFolder folder;
  // The file lives only for this call; the directory is read before the folder goes away.
  hardening::putBytes(folder / "a.zip", bytes);
  return import::readZipDirectory(folder / "a.zip");
}

TEST(ZipDirectoryTest, EntriesAsTheDirectoryDeclaresThem) {
  const std::string data(100, 'x');
  // The declared sizes are far beyond the 100 data bytes, which shows that only the directory is
  // read and never the data.
  const std::vector<std::string> entries{entry("doc.kml", 1000, 1u << 30), entry("files/icona.png", 50, 50)};
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"plain", archive(data, entries)},
      {"with a comment holding no record", archive(data, entries, "commento")},
      // minizip finds the directory before its end record, whatever bytes
      // come before the archive (a self-extracting program).
      {"bytes before the archive", "MZ-prefix" + archive(data, entries)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ZipDirectory directory = listed(c.bytes);
    ASSERT_EQ(directory.status, Status::Listed);
    ASSERT_EQ(directory.entries.size(), 2u);
    EXPECT_EQ(directory.entries[0].name, "doc.kml");
    EXPECT_EQ(directory.entries[0].packedSize, 1000u);
    EXPECT_EQ(directory.entries[0].size, 1u << 30);
    EXPECT_EQ(directory.entries[1].name, "files/icona.png");
  }
}

TEST(ZipDirectoryTest, Zip64SizesAndCounts) {
  // Sizes past 4 GiB in the entry's extra field, the directory found
  // through the ZIP64 end record and its locator.
  const std::string extra = little(1, 2) + little(16, 2) + little(std::uint64_t{5} << 30, 8) + little(1u << 20, 8);
  const std::string directory = entry("doc.kml", 0xFFFFFFFF, 0xFFFFFFFF, extra);
  const std::string data(10, 'x');
  // end64 is where the ZIP64 end record starts, right after data and directory; the locator
  // written below points to it.
  const std::uint64_t end64 = data.size() + directory.size();
  const std::string bytes = data + directory + little(0x06064b50, 4) + little(44, 8) + little(45, 2) + little(45, 2) +
                            little(0, 4) + little(0, 4) + little(1, 8) + little(1, 8) + little(directory.size(), 8) +
                            little(data.size(), 8) + little(0x07064b50, 4) + little(0, 4) + little(end64, 8) +
                            little(1, 4) + endRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  const ZipDirectory found = listed(bytes);
  ASSERT_EQ(found.status, Status::Listed);
  ASSERT_EQ(found.entries.size(), 1u);
  EXPECT_EQ(found.entries[0].size, std::uint64_t{5} << 30);
  EXPECT_EQ(found.entries[0].packedSize, 1u << 20);
}

TEST(ZipDirectoryTest, WhatIsNoDirectoryOrTooBigOne) {
  // An archive with no data, so its single directory entry begins at byte 0.
  const std::string good = archive("", {entry("a.xml", 1, 1)});
  std::string wrongSignature = good;
  // Byte 0 is the first byte of the entry's signature. The end record stays whole and still
  // declares one entry.
  wrongSignature[0] = 'Q';
  // Cutting 5 bytes truncates the end record, so nothing is found and 0 is declared. An end record
  // alone claims a 500-byte directory at offset 0 in a 22-byte file. An entry cut to 40 bytes is
  // shorter than its 46 fixed bytes.
  const struct {
    const char* name;
    std::string bytes;
    Status status;
    std::uint64_t declared;
  } cases[] = {
      {"empty", "", Status::NotZip, 0},
      {"text", "Punto\tLat\tLon\n1\t45\t9\n", Status::NotZip, 0},
      {"cut before its end record", good.substr(0, good.size() - 5), Status::NotZip, 0},
      {"a directory that is not one", wrongSignature, Status::Damaged, 1},
      {"a directory past the start of the file", endRecord(1, 500, 0), Status::Damaged, 1},
      {"an entry running past the directory", archive("", {entry("a.xml", 1, 1).substr(0, 40)}), Status::Damaged, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ZipDirectory directory = listed(c.bytes);
    EXPECT_EQ(directory.status, c.status);
    EXPECT_EQ(directory.declaredEntries, c.declared);
  }
  // Past 65535 entries only a ZIP64 end record can count them.
  const std::string many = little(0x06064b50, 4) + little(44, 8) + little(45, 2) + little(45, 2) + little(0, 4) +
                           little(0, 4) + little(70000, 8) + little(70000, 8) + little(0, 8) + little(0, 8) +
                           little(0x07064b50, 4) + little(0, 4) + little(0, 8) + little(1, 4) +
                           endRecord(0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  // The ZIP64 record declares 70000 entries, with an empty directory at offset 0. The reader
  // refuses on the count alone and lists nothing.
  const ZipDirectory refused = listed(many);
  EXPECT_EQ(refused.status, Status::TooManyEntries);
  EXPECT_EQ(refused.declaredEntries, 70000u);
  EXPECT_TRUE(refused.entries.empty());
}

#ifdef PINTARA_WITH_ZIP
// The project's own writer, data descriptors and all, reads back.
TEST(ZipDirectoryTest, ArchivesOfTheProjectsWriter) {
  hardening::TempFolder folder;
  const std::string path = folder / "rilievo.kmz";
  {
    // The block ends the writer and the file sink before reading, so the archive is complete on
    // disk.
    text::FileSink file(path);
    zip::ArchiveWriter writer(file, 1);
    writer.beginEntry("doc.kml");
    // 3 MiB of spaces packs to well under 100000 bytes, which checks packedSize apart from size.
    writer.write(std::string(3 << 20, ' '));
    writer.beginEntry("files/Località.txt");
    writer.write("uno");
    writer.commit();
  }
  const ZipDirectory directory = import::readZipDirectory(path);
  ASSERT_EQ(directory.status, Status::Listed);
  ASSERT_EQ(directory.entries.size(), 2u);
  EXPECT_EQ(directory.entries[0].name, "doc.kml");
  EXPECT_EQ(directory.entries[0].size, 3u << 20);
  EXPECT_LT(directory.entries[0].packedSize, 100000u);
  // The non-ASCII name must come back byte for byte.
  EXPECT_EQ(directory.entries[1].name, "files/Località.txt");
  EXPECT_EQ(directory.entries[1].size, 3u);
}
#endif

}  // namespace
