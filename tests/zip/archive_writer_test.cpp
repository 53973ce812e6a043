/*
 * Checks that the ZIP archive writer produces archives whose entries read back unchanged, whatever
 * the number of threads and however the bytes are split into writes. Compressible survey-like text
 * and incompressible noise feed it, and expectReadsBack compares the result through an external
 * unzip test and through zip_test's own reader. Other tests use recording or failing sinks to
 * check the order of entries, a single commit, a ZIP64 directory past 65535 entries, an error
 * reaching the caller without a commit, and that no file exists unless commit is called.
 */
#include "zip/archive_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kml/kml_test_support.h"
#include "support/file_bytes.h"
#include "text/byte_sink.h"
#include "text/error.h"
#include "zip/zip_test_support.h"

namespace {

// Text like a document's, repetitive but not one repeated block.
std::string surveyText(std::size_t bytes) {
  std::string text;
  // Rows are appended until the text reaches the size, and resize then cuts it to exactly that
  // many bytes. Multiplying the row by 7919 or 104729 modulo 100000 makes the digits vary from row
  // to row.
  for (int row = 0; text.size() < bytes; ++row) {
    text += "<Placemark><name>P" + std::to_string(row) + "</name><coordinates>12." +
            std::to_string(row * 7919LL % 100000) + ",45." + std::to_string(row * 104729LL % 100000) +
            ",0</coordinates></Placemark>\r\n";
  }
  text.resize(bytes);
  return text;
}

// Bytes that do not compress.
std::string noise(std::size_t bytes) {
  std::string text(bytes, '\0');
  // A fixed-seed xorshift generator gives the same bytes on every run, and each byte is the low
  // byte of the state.
  std::uint64_t state = 88172645463325252ull;
  for (char& c : text) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    c = static_cast<char>(state);
  }
  return text;
}

// 1048576 bytes. The sample entries sit at, just past and well past this size.
constexpr std::size_t kMiB = std::size_t{1} << 20;

std::vector<zip_test::Entry> sampleEntries() {
  return {
      {"vuoto.txt", ""},
      {"uno.txt", "x"},
      {"doc.kml", surveyText(kMiB)},                // exactly one piece
      {"zone/1-0.kml", surveyText(kMiB + 1)},       // one byte into a second piece
      {"dati/città 中.bin", noise(3 * kMiB + 12345)},  // stored blocks, a UTF-8 name
      {"zone/1-0-3.kml", surveyText(5 * kMiB + 777)},
  };
}

void expectReadsBack(const std::filesystem::path& archive, const std::vector<zip_test::Entry>& expected) {
  const zip_test::UnzipResult unzip = zip_test::unzipTest(archive);
  // A status of -1 is left unchecked; any other status must be 0.
  if (unzip.status != -1) {
    EXPECT_EQ(unzip.status, 0) << unzip.output;
  }
  std::string why;
  const auto entries = zip_test::readArchive(archive, why);
  ASSERT_TRUE(entries) << why;
  ASSERT_EQ(entries->size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ((*entries)[k].name, expected[k].name);
    EXPECT_TRUE((*entries)[k].bytes == expected[k].bytes) << expected[k].name << " differs";
  }
}

TEST(ArchiveWriterTest, EntriesReadBackWhateverTheThreadsAndTheSizeOfTheWrites) {
  const std::vector<zip_test::Entry> entries = sampleEntries();
  struct Case {
    int threads;
    std::size_t writeBytes;  // 0: each entry in one write
  };
  // 4093 splits entries into odd-sized chunks that cross piece boundaries, and 1 writes byte by
  // byte.
  for (const Case c : {Case{1, 0}, Case{2, 0}, Case{3, 4093}, Case{2, 1}}) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, writes of " + std::to_string(c.writeBytes));
    kml_test::TempDir dir;
    const std::filesystem::path archive = dir.path() / "prova.kmz";
    {
      text::FileSink file(archive.string());
      zip::ArchiveWriter writer(file, c.threads);
      for (const zip_test::Entry& entry : entries) {
        writer.beginEntry(entry.name);
        std::string_view rest = entry.bytes;
        // One byte at a time only for the small entries: it is slow.
        const std::size_t step = c.writeBytes == 0 || (c.writeBytes == 1 && rest.size() > 2 * kMiB)
                                     ? rest.size() + 1
                                     : c.writeBytes;
        // A step of rest.size() + 1 sends the whole entry in one write. For example, with
        // writeBytes 1 the 5 MiB entry is written at once. The min keeps remove_prefix from going
        // past the end.
        while (!rest.empty()) {
          writer.write(rest.substr(0, step));
          rest.remove_prefix(std::min(step, rest.size()));
        }
      }
      writer.commit();
    }
    expectReadsBack(archive, entries);
  }
}

TEST(ArchiveWriterTest, TheSinkSeesTheEntriesInTheirOrderAndIsCommittedOnce) {
  struct Recording : text::ByteSink {
    void write(std::string_view bytes) override { this->bytes.append(bytes); }
    void commit() override { ++commits; }
    std::string bytes;
    int commits = 0;
  } sink;
  {
    zip::ArchiveWriter writer(sink, 2);
    writer.beginEntry("doc.kml");
    writer.write(surveyText(3 * kMiB));
    writer.beginEntry("zone/1.kml");  // ends doc.kml
    writer.write("<kml/>");
    writer.commit();
  }
  EXPECT_EQ(sink.commits, 1);
  ASSERT_GT(sink.bytes.size(), 30u);
  // Google Earth opens the first document of the archive.
  EXPECT_EQ(sink.bytes.substr(0, 4), std::string("PK\x03\x04", 4));
  // A local file header is 30 bytes long, so the first entry's name starts at offset 30.
  EXPECT_EQ(sink.bytes.substr(30, 7), "doc.kml");
  // 3 MiB of survey text must shrink below 786432 bytes.
  EXPECT_LT(sink.bytes.size(), 3 * kMiB / 4) << "not deflated";
  // Without an archive comment, the end-of-central-directory record is the last 22 bytes.
  EXPECT_EQ(sink.bytes.substr(sink.bytes.size() - 22, 4), std::string("PK\x05\x06", 4));
}

TEST(ArchiveWriterTest, MoreThan65535EntriesGetAZip64Directory) {
  kml_test::TempDir dir;
  const std::filesystem::path archive = dir.path() / "molti.zip";
  std::vector<zip_test::Entry> entries;
  // 70000 entries is more than the 65535 that the classic end record can count.
  for (int k = 0; k < 70000; ++k) entries.push_back({"zone/" + std::to_string(k) + ".kml", std::to_string(k)});
  {
    text::FileSink file(archive.string());
    zip::ArchiveWriter writer(file);
    for (const zip_test::Entry& entry : entries) {
      writer.beginEntry(entry.name);
      writer.write(entry.bytes);
    }
    writer.commit();
  }
  const std::string bytes = fileBytes(archive.string());
  EXPECT_NE(bytes.find(std::string("PK\x06\x06", 4)), std::string::npos) << "no ZIP64 end record";
  expectReadsBack(archive, entries);
}

TEST(ArchiveWriterTest, AFailingTargetStopsTheArchiveAndNothingIsCommitted) {
  struct Failing : text::ByteSink {
    // Bytes are counted across calls, and the throw happens once the running total passes the
    // limit.
    void write(std::string_view bytes) override {
      written += bytes.size();
      if (written > limit) throw text::Error("Stream write error");
    }
    void commit() override { ++commits; }
    std::size_t limit = 0;
    std::size_t written = 0;
    int commits = 0;
  };
  // A limit of 0 fails on the first byte, 100 fails inside the first header, and 200000 fails
  // after some compressed output.
  for (std::size_t limit : {std::size_t{0}, std::size_t{100}, std::size_t{200000}}) {
    SCOPED_TRACE(limit);
    Failing sink;
    sink.limit = limit;
    try {
      zip::ArchiveWriter writer(sink, 2);
      writer.beginEntry("doc.kml");
      writer.write(noise(4 * kMiB));
      writer.beginEntry("zone/1.kml");
      writer.write(noise(kMiB));
      writer.commit();
      ADD_FAILURE() << "no error";
    } catch (const text::Error& e) {
      EXPECT_STREQ(e.what(), "Stream write error");
    }
    // After the error, commit must not have reached the sink.
    EXPECT_EQ(sink.commits, 0);
  }
}

TEST(ArchiveWriterTest, WithoutCommitNoFileAppears) {
  kml_test::TempDir dir;
  const std::filesystem::path archive = dir.path() / "mai.kmz";
  {
    text::FileSink file(archive.string());
    zip::ArchiveWriter writer(file);
    writer.beginEntry("doc.kml");
    writer.write(surveyText(3 * kMiB));
  }
  // The empty folder shows that nothing partial was left behind under any name.
  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
