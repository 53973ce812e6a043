#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "import/zip_directory.h"
#include "text/language.h"

// What a file may cost before GDAL, libkml or PROJ are given it. Their
// readers load a KML, a shared-string table or a parsed definition whole,
// recurse over nesting and unpack what an archive declares: a few bytes of
// input could take gigabytes or run for ever. These limits are measured on
// the file as it is (an archive's directory, a streamed pass over the text)
// and refused with a message before the readers start.
namespace import {

// Nesting of XML elements, of JSON arrays and objects, and of brackets in a
// text (a reference system's definition inside a GeoJSON file).
inline constexpr int kMaxNesting = 256;
// The unpacked parts an archive's reader reads, together.
inline constexpr std::uint64_t kMaxArchiveRead = std::uint64_t{2} << 30;
// A part, or a file, that its reader loads whole into memory (a KML, a
// spreadsheet's shared strings, its workbook).
inline constexpr std::uint64_t kMaxWholePart = std::uint64_t{256} << 20;
// A part may unpack to this size whatever its packing; beyond it, to at most
// kMaxPackRatio times its packed size: real data never packs so tightly,
// and a small file must not cost gigabytes.
inline constexpr std::uint64_t kFreelyPacked = std::uint64_t{16} << 20;
inline constexpr std::uint64_t kMaxPackRatio = 100;
// The placemarks of a KML or KMZ, which libkml holds as a document in
// memory, as many as a sheet's rows.
inline constexpr std::int64_t kMaxPlacemarks = 1048576;

// The deepest element nesting of an XML document, and how many elements of
// a name it holds, as its bytes stream past in pieces cut anywhere.
// Comments, CDATA sections, processing instructions and declarations are
// passed over; nothing is built.
class XmlMeter {
 public:
  // Elements whose local name (without prefix) is counted are counted.
  explicit XmlMeter(std::string counted = {});
  void feed(std::string_view bytes);
  int depth() const { return deepest_; }
  std::int64_t counted() const { return count_; }

 private:
  enum class State { Text, Open, Bang, Comment, Cdata, Instruction, Declaration, StartTag, EndTag };
  void startTag();

  std::string counted_;
  State state_ = State::Text;
  std::string name_;      // the tag's name so far (capped), or the "<!" opening
  bool naming_ = false;   // still reading the name of a start tag
  char quote_ = 0;        // inside an attribute's or declaration's quotes
  char last_ = 0;         // the last byte of a tag that was not blank
  char before_ = 0;       // the two bytes before, for "-->", "]]>" and "?>"
  char beforeLast_ = 0;
  int brackets_ = 0;      // "[" in a declaration (a DOCTYPE's internal subset)
  int depth_ = 0;
  int deepest_ = 0;
  std::int64_t count_ = 0;
};

// The deepest nesting of a JSON text: of its arrays and objects, and of the
// brackets ([ { () inside any one of its strings, since a string may hold a
// definition that PROJ parses in its turn.
class JsonMeter {
 public:
  void feed(std::string_view bytes);
  int depth() const { return deepest_; }

 private:
  bool inString_ = false;
  bool escaped_ = false;
  int depth_ = 0;
  int textDepth_ = 0;
  int deepest_ = 0;
};

// How a reader treats an archive's part.
enum class PartUse {
  Unread,    // not read (images, thumbnails)
  Measured,  // streamed and measured before its reader loads it (a sheet)
  Whole,     // loaded whole by its reader
};

// Refuses, with Error("Cannot read file "<path>". <reason>"), an archive
// whose directory cannot be read (it being "<kind>": "an .xlsx
// spreadsheet"), that holds too many entries, whose parts to be read pass
// kMaxArchiveRead together, or one of whose parts loaded whole passes
// kMaxWholePart or the packing ratio. A file that is no zip at all passes,
// for its reader to say so.
void checkArchive(const std::string& path, const ZipDirectory& directory, const text::Message& kind,
                  const std::function<PartUse(std::string_view name)>& use);

// Error("Cannot read file "<path>". Its <subject> nests <depth> levels
// deep: ...") for a nesting past kMaxNesting.
void checkNesting(const std::string& path, int depth, const text::Message& subject);
// The subjects, as "Its <...> nests" names them: XML, JSON, part "<name>".
text::Message xmlSubject();
text::Message jsonSubject();
text::Message partSubject(std::string_view name);

// A size in MiB with one decimal, as the messages give it.
std::string mebibytes(std::uint64_t bytes);

}  // namespace import
