/*
 * Lists a zip archive's entries from its central directory without reading any entry's data.
 * readZipDirectory reads the file's tail through File and scans back for the last end record. When
 * a ZIP64 locator sits right before that record, it takes the ZIP64 end record's fields instead.
 * It then reads the directory that ends where that record starts and walks its fixed-size entry
 * headers. applyZip64 patches sizes marked as overflowing, and status records how far reading got.
 */
#include "import/zip_directory.h"

#include <algorithm>
#include <fstream>
#include <string_view>

namespace import {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kEntrySize = 46;
constexpr std::uint64_t kMaxDirectoryBytes = std::uint64_t{64} << 20;
constexpr std::uint32_t k32 = 0xFFFFFFFF;

// Reads size bytes as a little-endian number, with the last byte shifted highest: bytes 01 02 give
// 0x0201. The caller keeps at + size within bytes.
std::uint64_t little(std::string_view bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

class File {
 public:
  explicit File(const std::string& path) : in_(path, std::ios::binary) {
    if (in_) {
      in_.seekg(0, std::ios::end);
      // tellg gives -1 when seeking fails, and the clamp turns that into size 0. readZipDirectory
      // then reports such a file as not a zip.
      size_ = static_cast<std::uint64_t>(std::max<std::streamoff>(0, in_.tellg()));
    }
  }
  std::uint64_t size() const { return size_; }
  // Exactly count bytes at offset, or nothing.
  std::string read(std::uint64_t offset, std::uint64_t count) {
    // The test is written as count > size_ - offset so that offset + count cannot overflow.
    if (offset > size_ || count > size_ - offset) return {};
    std::string bytes(static_cast<std::size_t>(count), '\0');
    // A previous short read leaves eof or fail set, and either would make this seek and read fail.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(offset));
    in_.read(bytes.data(), static_cast<std::streamsize>(count));
    if (static_cast<std::uint64_t>(in_.gcount()) != count) return {};
    return bytes;
  }

 private:
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

// The sizes a ZIP64 extra field holds in place of those marked 0xFFFFFFFF.
void applyZip64(std::string_view extra, ZipEntry& entry, bool sizeMarked, bool packedMarked) {
  // Walks the blocks of id, length and data. A block whose length runs past the field ends the
  // walk and leaves the 32-bit sizes in place.
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const auto id = little(extra, at, 2);
    const auto length = static_cast<std::size_t>(little(extra, at + 2, 2));
    const std::size_t data = at + 4;
    if (data + length > extra.size()) return;
    // Block 1 holds the unpacked size first, then the packed one, each present only when marked.
    // With only the packed size marked, it is the block's first eight bytes.
    if (id == 1) {
      std::size_t field = data;
      if (sizeMarked && field + 8 <= data + length) {
        entry.size = little(extra, field, 8);
        field += 8;
      }
      if (packedMarked && field + 8 <= data + length) entry.packedSize = little(extra, field, 8);
      return;
    }
    at = data + length;
  }
}

}  // namespace

ZipDirectory readZipDirectory(const std::string& path) {
  ZipDirectory directory;
  File file(path);
  if (file.size() < kEndSize) return directory;
  // The end record is 22 bytes plus a comment of at most 0xFFFF bytes, so it starts within this
  // tail. A file shorter than that is read whole.
  const std::uint64_t tailSize = std::min<std::uint64_t>(file.size(), kEndSize + 0xFFFF);
  const std::uint64_t tailStart = file.size() - tailSize;
  const std::string tail = file.read(tailStart, tailSize);
  if (tail.empty()) return directory;
  std::size_t end = std::string_view::npos;
  // Scans back from the last offset where a whole record fits, so the last signature in the tail
  // wins. A 22-byte tail checks offset 0 only.
  for (std::size_t at = tail.size() - kEndSize + 1; at > 0; --at) {
    if (little(tail, at - 1, 4) == kEndSignature) {
      end = at - 1;
      break;
    }
  }
  if (end == std::string_view::npos) return directory;

  // From here on, every early return except the count check reports Damaged, keeping any entries
  // already listed.
  directory.status = ZipDirectory::Status::Damaged;
  std::uint64_t count = little(tail, end + 10, 2);
  std::uint64_t size = little(tail, end + 12, 4);
  std::uint64_t offset = little(tail, end + 16, 4);
  std::uint64_t record = tailStart + end;
  // A ZIP64 end record, when its locator stands just before the end record.
  if (record >= kLocatorSize) {
    const std::string locator = file.read(record - kLocatorSize, kLocatorSize);
    if (!locator.empty() && little(locator, 0, 4) == kZip64LocatorSignature) {
      const std::uint64_t at = little(locator, 8, 8);
      const std::string end64 = file.read(at, kZip64EndSize);
      // A locator that points at no ZIP64 record leaves the archive Damaged, without falling back
      // to the 32-bit fields.
      if (end64.empty() || little(end64, 0, 4) != kZip64EndSignature) return directory;
      count = little(end64, 32, 8);
      size = little(end64, 40, 8);
      offset = little(end64, 48, 8);
      record = at;
    }
  }
  directory.declaredEntries = count;
  if (count > kMaxZipEntries || size > kMaxDirectoryBytes) {
    directory.status = ZipDirectory::Status::TooManyEntries;
    return directory;
  }
  // As minizip does, the directory is found just before its end record,
  // whatever offset it claims (bytes may precede the archive).
  if (size > record || offset > record - size) return directory;
  const std::string bytes = file.read(record - size, size);
  if (bytes.size() != size) return directory;

  std::size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    // Declaring more entries than the bytes hold stops at the first header that does not fit or
    // lacks the signature.
    if (at + kEntrySize > bytes.size() || little(bytes, at, 4) != kEntrySignature) return directory;
    ZipEntry entry;
    entry.packedSize = little(bytes, at + 20, 4);
    entry.size = little(bytes, at + 24, 4);
    const auto nameLength = static_cast<std::size_t>(little(bytes, at + 28, 2));
    const auto extraLength = static_cast<std::size_t>(little(bytes, at + 30, 2));
    const auto commentLength = static_cast<std::size_t>(little(bytes, at + 32, 2));
    const std::size_t next = at + kEntrySize + nameLength + extraLength + commentLength;
    if (next > bytes.size()) return directory;
    entry.name = bytes.substr(at + kEntrySize, nameLength);
    applyZip64(std::string_view(bytes).substr(at + kEntrySize + nameLength, extraLength), entry, entry.size == k32,
               entry.packedSize == k32);
    directory.entries.push_back(std::move(entry));
    at = next;
  }
  directory.status = ZipDirectory::Status::Listed;
  return directory;
}

}  // namespace import
