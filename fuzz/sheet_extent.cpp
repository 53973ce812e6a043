// The measures made as a file streams past, before any reader sees it: a
// sheet's extent, and the nesting of XML and JSON. Pieces end anywhere, so
// every measure taken in pieces must equal the one taken whole.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "check.h"
#include "import/input_limits.h"
#include "import/sheet_extent.h"

namespace {

using import::SheetExtent;
using import::SheetScanner;

bool same(const SheetExtent& a, const SheetExtent& b) {
  return a.firstRow == b.firstRow && a.rows == b.rows && a.columns == b.columns && a.cells == b.cells;
}

bool sane(const SheetExtent& e) {
  return e.firstRow >= 0 && e.rows >= e.firstRow && e.columns >= 0 && e.cells >= 0 && (e.rows == 0) == (e.firstRow == 0);
}

// Fed whole, in two pieces cut at `cut`, and in pieces of `step` bytes.
template <typename Meter, typename Make, typename Same>
void inPieces(std::string_view text, std::size_t cut, std::size_t step, const Make& make, const Same& equal) {
  Meter whole = make();
  whole.feed(text);
  Meter two = make();
  two.feed(text.substr(0, cut));
  two.feed(text.substr(cut));
  FUZZ_CHECK(equal(whole, two));
  Meter many = make();
  for (std::size_t at = 0; at < text.size(); at += step) many.feed(text.substr(at, step));
  FUZZ_CHECK(equal(whole, many));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const bool ods = data[0] & 1;
  const std::string_view text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t cut = text.empty() ? 0 : data[1] % (text.size() + 1);
  const std::size_t step = 1 + data[2] % 17;

  const auto format = ods ? SheetScanner::Format::Ods : SheetScanner::Format::Xlsx;
  inPieces<SheetScanner>(
      text, cut, step, [&] { return SheetScanner(format); },
      [&](const SheetScanner& a, const SheetScanner& b) {
        if (a.depth() != b.depth() || !same(a.extent(), b.extent()) || a.sheets().size() != b.sheets().size()) {
          return false;
        }
        for (std::size_t i = 0; i < a.sheets().size(); ++i) {
          if (a.sheets()[i].name != b.sheets()[i].name || !same(a.sheets()[i].extent, b.sheets()[i].extent)) return false;
        }
        return true;
      });
  SheetScanner scanner(format);
  scanner.feed(text);
  FUZZ_CHECK(sane(scanner.extent()));
  for (const SheetScanner::Sheet& sheet : scanner.sheets()) {
    FUZZ_CHECK(sane(sheet.extent));
    // An .ods cell lies in a row and a column the extent reaches.
    const auto& e = sheet.extent;
    FUZZ_CHECK(e.cells == 0 || e.rows >= std::numeric_limits<std::int64_t>::max() / 4 / std::max<std::int64_t>(e.columns, 1) ||
               e.cells <= e.rows * e.columns);
  }

  inPieces<import::XmlMeter>(
      text, cut, step, [] { return import::XmlMeter("Placemark"); },
      [](const import::XmlMeter& a, const import::XmlMeter& b) { return a.depth() == b.depth() && a.counted() == b.counted(); });
  inPieces<import::JsonMeter>(
      text, cut, step, [] { return import::JsonMeter(); },
      [](const import::JsonMeter& a, const import::JsonMeter& b) { return a.depth() == b.depth(); });
  // No element nests deeper than there are "<" to open it, nor brackets
  // deeper than there are brackets.
  import::XmlMeter xml;
  xml.feed(text);
  std::size_t opens = 0;
  std::size_t brackets = 0;
  for (char c : text) {
    opens += c == '<';
    brackets += c == '[' || c == '{' || c == '(';
  }
  FUZZ_CHECK(xml.depth() >= 0 && static_cast<std::size_t>(xml.depth()) <= opens);
  import::JsonMeter json;
  json.feed(text);
  FUZZ_CHECK(json.depth() >= 0 && static_cast<std::size_t>(json.depth()) <= brackets);
  return 0;
}
