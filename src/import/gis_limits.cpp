/*
 * Measures GPS and GIS files before GDAL opens them, and throws through cannotRead as soon as one
 * passes a limit. KML documents, plain or inside a KMZ, are streamed through an XML meter that
 * counts placemarks and depth, and their total cost is then weighed against half the usable
 * memory. GPX and GeoJSON files only have their nesting measured. A Shapefile is checked by
 * finding its sibling files, comparing the shape count in the .shx header with the record count in
 * the .dbf header, and bounding its .prj; shapefileEncoding reads the same siblings for the
 * encoding's clues.
 */
#include "import/gis_limits.h"

#include <sys/stat.h>

#include <cpl_conv.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "import/gdal_internal.h"
#include "import/input_limits.h"
#include "text/nesting.h"

namespace import {

namespace {

// What libkml takes, at most, for a document: it holds the text whole and
// builds an object for each element (measured: 4.3 times the bytes of a KML
// of blanks, 1.1 KiB for each small placemark).
constexpr std::uint64_t kKmlBytesCost = 5;
// The cost of each placemark: 10,000 placemarks add 15,360,000 bytes to the estimate.
constexpr std::uint64_t kPlacemarkCost = 1536;
// A .prj holds one definition of a few kilobytes.
constexpr std::uint64_t kMaxPrjBytes = std::uint64_t{1} << 20;

// A file's size in bytes, or 0 when stat fails, so a missing file never passes a size limit.
std::uint64_t sizeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
}

bool exists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

// The part after the last slash: "dir/a.shp" gives "a.shp", and with no slash npos + 1 wraps to 0,
// so the whole path is kept.
std::string fileName(const std::string& path) { return path.substr(std::min(path.size(), path.find_last_of('/') + 1)); }

// Streams a document into a meter until it is done or the meter says stop.
template <typename Meter>
bool measure(const std::string& name, Meter& meter, const std::function<bool()>& more) {
  // Each piece is fed before the tests, so the callback returns false at the first piece where the
  // depth passes kMaxNesting or the caller's test fails; the result is whatever streamFile
  // reports.
  return streamFile(name, [&](std::string_view piece) {
    meter.feed(piece);
    return meter.depth() <= kMaxNesting && more();
  });
}

struct ShapefilePart {
  std::string path;  // where it is, or where it was looked for first
  bool found = false;
};

// The .shx, .dbf or .prj beside a .shp, its extension in either case; when
// missing, the name in the .shp's case.
ShapefilePart partOf(const std::string& shp, const char* extension) {
  // Drops the last three characters and keeps the dot: "Roads.SHP" gives "Roads.".
  const std::string stem = shp.substr(0, shp.size() - 3);
  std::string lower = stem + extension;
  std::string upper = lower;
  // Uppercases only the appended extension by shifting each letter, which holds for the lowercase
  // extensions passed here: "Roads.dbf" becomes "Roads.DBF".
  for (std::size_t i = stem.size(); i < upper.size(); ++i) upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
  if (exists(lower)) return {lower, true};
  if (exists(upper)) return {upper, true};
  // When neither name exists, a .shp ending in 'P' reports the uppercase name in messages, and any
  // other .shp the lowercase one.
  return {shp.back() == 'P' ? upper : lower, false};
}

// The first size bytes, or an empty string when the file is shorter or cannot be opened, so
// callers can skip a header they cannot read.
std::string headerOf(const std::string& path, std::size_t size) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  return in.gcount() == static_cast<std::streamsize>(size) ? bytes : std::string();
}

// Goes through unsigned char so that bytes above 0x7F do not sign-extend when shifted.
std::uint32_t byteAt(const std::string& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

std::vector<std::string> checkKmlLimits(const std::string& path, bool zipped) {
  std::vector<std::pair<std::string, std::uint64_t>> documents;
  const std::uint64_t fileSize = sizeOf(path);
  if (zipped) {
    // A KMZ is checked as an archive first, with only its .kml entries marked as read whole; each
    // of them becomes a GDAL /vsizip path paired with the entry's size.
    const ZipDirectory directory = readZipDirectory(path);
    checkArchive(path, directory, text::msg("import", "un file KMZ"),
                 [](std::string_view name) { return lowerExtension(name) == "kml" ? PartUse::Whole : PartUse::Unread; });
    for (const ZipEntry& entry : directory.entries) {
      if (lowerExtension(entry.name) == "kml") documents.emplace_back("/vsizip/{" + path + "}/" + entry.name, entry.size);
    }
  } else {
    // A plain KML larger than kMaxWholePart is refused before it is streamed.
    if (fileSize > kMaxWholePart) {
      cannotRead(path, text::msg("import", "Occupa %1, che il suo lettore carica per intero: se ne leggono al massimo %2")
                           .arg(mebibytes(fileSize))
                           .arg(mebibytes(kMaxWholePart)));
    }
    documents.emplace_back(path, fileSize);
  }

  std::int64_t placemarks = 0;
  std::uint64_t bytes = 0;
  for (const auto& [name, size] : documents) {
    XmlMeter meter("Placemark");
    // The placemark limit spans all documents: the test adds this meter's running count to the
    // earlier documents' total.
    const bool read = measure(name, meter, [&] { return placemarks + meter.counted() <= kMaxPlacemarks; });
    if (!read) {
      cannotRead(path, text::msg("import", "Non è un file KMZ, o è danneggiato: la sua parte \"%1\" non si può leggere")
                           .arg(fileName(name)));
    }
    checkNesting(path, meter.depth(), xmlSubject());
    placemarks += meter.counted();
    if (placemarks > kMaxPlacemarks) {
      cannotRead(path, text::msg("import", "Contiene più di %1 segnaposto: se ne leggono al massimo %1")
                           .arg(static_cast<long long>(kMaxPlacemarks)));
    }
    bytes += size;
  }
  // A KMZ also counts its own size. Worked: a 1 MiB archive with 20 MiB of KML and 10,000
  // placemarks gives 1,048,576 + 104,857,600 + 15,360,000 = 121,266,176 bytes, which is refused
  // when it is above half the usable RAM.
  const std::uint64_t need = (zipped ? fileSize : 0) + kKmlBytesCost * bytes +
                             kPlacemarkCost * static_cast<std::uint64_t>(placemarks);
  const std::int64_t memory = CPLGetUsablePhysicalRAM();
  // When the RAM query gives no positive answer, this check is skipped instead of refusing every
  // file.
  if (memory > 0 && need > static_cast<std::uint64_t>(memory) / 2) {
    cannotRead(path, text::msg("import", "Memoria insufficiente per leggere i suoi %1 segnaposto in %2 di KML")
                         .arg(static_cast<long long>(placemarks))
                         .arg(mebibytes(bytes)));
  }
  std::vector<std::string> names;
  for (auto& document : documents) names.push_back(std::move(document.first));
  return names;
}

void checkGpxLimits(const std::string& path) {
  XmlMeter meter;
  measure(path, meter, [] { return true; });
  checkNesting(path, meter.depth(), xmlSubject());
}

void checkGeoJsonLimits(const std::string& path) {
  JsonMeter meter;
  measure(path, meter, [] { return true; });
  checkNesting(path, meter.depth(), jsonSubject());
}

void checkShapefile(const std::string& path) {
  // GDAL opens a .shp without its .dbf and gives the shapes without their
  // attributes.
  const ShapefilePart index = partOf(path, "shx");
  const ShapefilePart table = partOf(path, "dbf");
  // The parts are looked at in turn, but the first missing one throws, so a missing index is
  // reported before a missing table.
  for (const auto& [part, what] : {std::pair{&index, text::msg("import", "Il suo indice \"%1\"")},
                                    std::pair{&table, text::msg("import", "La sua tabella degli attributi \"%1\"")}}) {
    if (part->found) continue;
    cannotRead(path, text::msg("import", "%1 manca: uno Shapefile è i suoi file .shp, .shx e .dbf insieme")
                         .arg(text::Message(what).arg(fileName(part->path))));
  }

  // The index's length (in 16-bit words, big-endian, after a 100-byte
  // header) gives GDAL the shapes, 8 bytes each; the table's header its
  // records. GDAL pairs them in order, and stops silently at the shorter.
  const std::string shx = headerOf(index.path, 100);
  const std::string dbf = headerOf(table.path, 32);
  // When either header is short or unreadable, the counts are not compared.
  if (!shx.empty() && !dbf.empty()) {
    // Bytes 24 to 27 hold the file length, with the top bit masked so the value stays
    // non-negative.
    const std::int64_t words = (byteAt(shx, 24) & 0x7F) << 24 | byteAt(shx, 25) << 16 | byteAt(shx, 26) << 8 | byteAt(shx, 27);
    // Worked: a length of 58 words leaves 8 after the 50-word header, which is two 4-word records,
    // so 2 shapes; any length below 50 gives 0.
    const std::int64_t shapes = std::max<std::int64_t>(0, (words - 50) / 4);
    // Bytes 4 to 7 of the .dbf header are read little-endian and widened to 64 bits.
    const std::int64_t records = byteAt(dbf, 4) | byteAt(dbf, 5) << 8 | byteAt(dbf, 6) << 16 | std::int64_t{byteAt(dbf, 7)} << 24;
    if (shapes != records) {
      const text::Message recordCount =
          records == 1 ? text::msg("import", "1 record") : text::msg("import", "%1 record").arg(records);
      const text::Message shapeCount =
          shapes == 1 ? text::msg("import", "1 forma") : text::msg("import", "%1 forme").arg(shapes);
      cannotRead(path, text::msg("import", "La sua tabella degli attributi \"%1\" ha %2 per %3: uno Shapefile ha un "
                                           "record per ogni forma")
                           .arg(fileName(table.path))
                           .arg(recordCount)
                           .arg(shapeCount));
    }
  }

  const ShapefilePart system = partOf(path, "prj");
  // A .prj is optional: without one, nothing more is checked.
  if (!system.found) return;
  const text::Message subject =
      text::msg("import", "Il suo file del sistema di coordinate \"%1\"").arg(fileName(system.path));
  const std::uint64_t size = sizeOf(system.path);
  if (size > kMaxPrjBytes) {
    cannotRead(path, text::msg("import", "%1 occupa %2: se ne leggono al massimo %3")
                         .arg(subject)
                         .arg(mebibytes(size))
                         .arg(mebibytes(kMaxPrjBytes)));
  }
  std::ifstream in(system.path, std::ios::binary);
  // The file is read whole only after the size check, which throws beyond 1 MiB; its bracket depth
  // is then measured as nesting.
  const std::string definition{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  checkNesting(path, text::bracketDepth(definition), subject);
}

DbfEncoding shapefileEncoding(const std::string& path) {
  std::optional<std::string> cpg;
  const ShapefilePart page = partOf(path, "cpg");
  if (page.found) {
    // A code page's name is a few bytes; anything longer names none.
    std::ifstream in(page.path, std::ios::binary);
    // A .cpg larger than 4096 bytes is passed on as "?" instead of its text.
    cpg.emplace(sizeOf(page.path) <= 4096 ? std::string(std::istreambuf_iterator<char>(in), {}) : "?");
  }
  const std::string dbf = headerOf(partOf(path, "dbf").path, 32);
  // Byte 29 of the .dbf header is the language driver; it is 0 when the header cannot be read.
  const auto languageDriver = static_cast<unsigned char>(dbf.empty() ? 0 : dbf[29]);
  return dbfEncoding(cpg ? std::optional<std::string_view>(*cpg) : std::nullopt, languageDriver);
}

}  // namespace import
