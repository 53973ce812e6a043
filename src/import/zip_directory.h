#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace import {

// An archive's entry as its central directory declares it. The readers
// GDAL and libkml use stop an entry at its declared size, so these sizes
// bound what unpacking can cost before anything is unpacked.
struct ZipEntry {
  std::string name;
  std::uint64_t packedSize = 0;
  std::uint64_t size = 0;  // unpacked
};

struct ZipDirectory {
  enum class Status {
    Listed,
    NotZip,        // no end-of-directory record: not a zip at all
    Damaged,       // the record is there, the directory it points to is not
    TooManyEntries,
  };
  Status status = Status::NotZip;
  std::uint64_t declaredEntries = 0;  // as the end record says, also when refused
  std::vector<ZipEntry> entries;
};

// At most this many entries are listed; more is Status::TooManyEntries.
inline constexpr std::uint64_t kMaxZipEntries = 65535;

// Reads the central directory of the zip at path, ZIP64 records included,
// the way minizip finds it (the last end record in the file's tail).
// Reads only the tail and the directory, never an entry's data.
ZipDirectory readZipDirectory(const std::string& path);

}  // namespace import
