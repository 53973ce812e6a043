/*
 * Reads a zip archive into a list of entries, each holding a name and its uncompressed bytes, so
 * tests can check what a writer produced. The PINTARA_TEST_LIBZIP build switch picks the reader:
 * libzip, or a small reader of the tests' own built on zlib that walks the end record, the central
 * directory and each local header. Either reader reports failure as nullopt, with the reason in
 * `why`. unzipTest is independent of both: it runs the system `unzip -tq` on the same file and
 * returns its exit status and output.
 */
#include "zip/zip_test_support.h"

#include <stdio.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>

#if PINTARA_TEST_LIBZIP
#include <zip.h>
#else
#include <zlib.h>
#endif
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace zip_test {

#if PINTARA_TEST_LIBZIP

// Opens with consistency checks and reads each entry by index, in full, in 64 KiB chunks. Names
// are taken raw, with no encoding conversion. Any open or read failure closes the archive and
// returns nullopt.
std::optional<std::vector<Entry>> readArchive(const std::filesystem::path& archive, std::string& why) {
  int error = 0;
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (zip == nullptr) {
    zip_error_t detail;
    zip_error_init_with_code(&detail, error);
    why = std::string("libzip cannot open the archive: ") + zip_error_strerror(&detail);
    zip_error_fini(&detail);
    return std::nullopt;
  }
  std::vector<Entry> entries;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t k = 0; k < count; ++k) {
    Entry entry;
    entry.name = zip_get_name(zip, static_cast<zip_uint64_t>(k), ZIP_FL_ENC_RAW);
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(k), 0);
    if (file == nullptr) {
      why = "libzip cannot open " + entry.name + ": " + zip_strerror(zip);
      zip_close(zip);
      return std::nullopt;
    }
    char buffer[1 << 16];
    zip_int64_t got;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
      entry.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // zip_fread returns 0 at the end and a negative value on error. The error text is copied
    // before zip_fclose, because it belongs to the file handle.
    const bool failed = got < 0;
    if (failed) why = "libzip cannot read " + entry.name + ": " + zip_file_strerror(file);
    zip_fclose(file);
    if (failed) {
      zip_close(zip);
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  // The archive was opened read-only, so it is discarded rather than closed: there is nothing to
  // write back.
  zip_discard(zip);
  return entries;
}

#else

// Without libzip (Debian ships none for MinGW): the records read as the
// format's description lays them out, from the end record through the
// central directory to each entry, inflated by zlib. It shares nothing with
// our writer but zlib, and of zlib the other direction. Entries of 4 GiB
// and more are left to libzip.
namespace {

// Reads little-endian unsigned integers of `width` bytes, so the bytes 50 4B 05 06 read as
// 0x06054b50. A read past the end returns 0 and clears `ok`, which callers check after a batch of
// reads.
struct Bytes {
  const std::string& data;
  bool ok = true;

  std::uint64_t at(std::uint64_t offset, int width) {
    if (offset + width > data.size()) {
      ok = false;
      return 0;
    }
    std::uint64_t value = 0;
    for (int k = width - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(data[offset + k]);
    return value;
  }
};

// Inflates raw deflate data (negative window bits, so no zlib header) in one Z_FINISH call into a
// buffer of exactly `size` bytes. It succeeds only when the stream ends with the output exactly
// filled and all of the input used.
bool inflated(std::string_view in, std::uint64_t size, std::string& out) {
  z_stream stream{};
  if (inflateInit2(&stream, -15) != Z_OK) return false;
  out.resize(size);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = inflate(&stream, Z_FINISH);
  const bool whole = status == Z_STREAM_END && stream.avail_out == 0 && stream.avail_in == 0;
  inflateEnd(&stream);
  return whole;
}

}  // namespace

std::optional<std::vector<Entry>> readArchive(const std::filesystem::path& archive, std::string& why) {
  std::ifstream in(archive, std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Bytes bytes{data};
  const auto fail = [&why](const std::string& reason) {
    why = "the archive cannot be read: " + reason;
    return std::nullopt;
  };
  // 22 bytes is the size of an end record with an empty comment.
  if (data.size() < 22) return fail("no end record");
  // The end record, after a comment of at most 65,535 bytes.
  std::uint64_t end = data.size() - 22;
  // Scans backward from the last place an end record can start. It gives up at the file's start,
  // or once more than 65,535 comment bytes would follow.
  while (bytes.at(end, 4) != 0x06054b50) {
    if (end == 0 || data.size() - end > 22 + 0xFFFF) return fail("no end record");
    --end;
  }
  std::uint64_t count = bytes.at(end + 10, 2);
  std::uint64_t directory = bytes.at(end + 16, 4);
  // A saturated count or offset means the real values are in the ZIP64 end record. Its offset sits
  // 8 bytes into the 20-byte locator, that is, at end - 12.
  if (count == 0xFFFF || directory == 0xFFFFFFFF) {
    // The ZIP64 end record, named by its locator just before the end record.
    if (end < 20 || bytes.at(end - 20, 4) != 0x07064b50) return fail("no ZIP64 locator");
    const std::uint64_t end64 = bytes.at(end - 12, 8);
    if (bytes.at(end64, 4) != 0x06064b50) return fail("no ZIP64 end record");
    count = bytes.at(end64 + 32, 8);
    directory = bytes.at(end64 + 48, 8);
  }
  std::vector<Entry> entries;
  std::uint64_t record = directory;
  for (std::uint64_t k = 0; k < count; ++k) {
    if (bytes.at(record, 4) != 0x02014b50) return fail("a broken central directory");
    const std::uint64_t flags = bytes.at(record + 8, 2);
    const std::uint64_t method = bytes.at(record + 10, 2);
    const std::uint64_t crc = bytes.at(record + 16, 4);
    std::uint64_t packed = bytes.at(record + 20, 4);
    std::uint64_t size = bytes.at(record + 24, 4);
    const std::uint64_t nameBytes = bytes.at(record + 28, 2);
    const std::uint64_t extraBytes = bytes.at(record + 30, 2);
    const std::uint64_t commentBytes = bytes.at(record + 32, 2);
    std::uint64_t local = bytes.at(record + 42, 4);
    // One check of `ok` covers every fixed-field read above.
    if (!bytes.ok || record + 46 + nameBytes > data.size()) return fail("a cut central directory");
    Entry entry;
    entry.name = data.substr(record + 46, nameBytes);
    // The ZIP64 field holds, in this order, the values that did not fit.
    for (std::uint64_t extra = record + 46 + nameBytes; extra + 4 <= record + 46 + nameBytes + extraBytes;) {
      const std::uint64_t id = bytes.at(extra, 2);
      const std::uint64_t length = bytes.at(extra + 2, 2);
      if (id == 0x0001) {
        std::uint64_t field = extra + 4;
        for (std::uint64_t* value : {&size, &packed, &local}) {
          if (*value == 0xFFFFFFFF) {
            *value = bytes.at(field, 8);
            field += 8;
          }
        }
      }
      extra += 4 + length;
    }
    // Bit 0 of the flags marks an encrypted entry.
    if (flags & 1) return fail(entry.name + " is encrypted");
    if (bytes.at(local, 4) != 0x04034b50) return fail("no local header for " + entry.name);
    // Data starts after the 30-byte local header and its own name and extra lengths, which need
    // not match the central directory's.
    const std::uint64_t start = local + 30 + bytes.at(local + 26, 2) + bytes.at(local + 28, 2);
    if (!bytes.ok || start + packed > data.size()) return fail(entry.name + " is cut");
    // The casts to uInt in inflate and crc32 need sizes below 4 GiB.
    if (size >= 0xFFFFFFFF || packed >= 0xFFFFFFFF) return fail(entry.name + " is too big for this reader");
    const std::string_view stored = std::string_view(data).substr(start, packed);
    // Method 0 is stored and method 8 is deflate; any other method fails.
    if (method == 0) {
      entry.bytes = std::string(stored);
    } else if (method != 8 || !inflated(stored, size, entry.bytes)) {
      return fail(entry.name + " does not inflate to its size");
    }
    if (crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.data()), static_cast<uInt>(entry.bytes.size())) != crc) {
      return fail(entry.name + " fails its CRC");
    }
    entries.push_back(std::move(entry));
    // The next record follows this one's name, extra field and comment.
    record += 46 + nameBytes + extraBytes + commentBytes;
  }
  return entries;
}

#endif

UnzipResult unzipTest(const std::filesystem::path& archive) {
#ifdef _WIN32
  (void)archive;
  return {-1, "unzip is a Linux program"};
#else
  if (system("command -v unzip >/dev/null 2>&1") != 0) return {-1, "unzip is not installed"};
  std::string quoted = "'";
  // Wraps the path in single quotes for the shell and turns each quote into '\'' so it ends and
  // reopens the quoting: a'b becomes 'a'\''b'.
  for (char c : archive.string()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  quoted += "'";
  FILE* pipe = popen(("unzip -tq " + quoted + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot run unzip"};
  std::string output;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  const int status = pclose(pipe);
  // A child that did not exit normally, such as one killed by a signal, reports -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
#endif
}

}  // namespace zip_test
