// The degree and metre parsers: the first byte picks the axis, the decimal
// separator and the blanks to wrap the text in, the rest is the cell. Any
// text gives a value or a reason and never throws; a plain decimal number
// has the value the standard library reads, and the range, separator and
// blank rules hold; blanks of any kind around a cell change nothing but
// its notation.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "geo/coordinate_text.h"
#include "reference.h"
#include "text/codec.h"
#include "text/utf8.h"

namespace {

// Blanks of every width, and a few characters that look like one.
const std::string_view kPadding[] = {" ",           "\t",           "\xC2\xA0",     "\xE2\x80\xAF", "\xE2\x80\x87",
                                     "\xE3\x80\x80", "\xE2\x80\xA8", "\xC2\x85",     "\r\n",         "\xE1\x9A\x80"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-]digits[separator digits], at least one digit: the form a cell holds
// for plain decimal degrees. The separator found, '\0' for none.
bool isPlain(std::string_view text, char& separator) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  std::size_t digits = 0;
  separator = '\0';
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      ++digits;
    } else if ((text[i] == '.' || text[i] == ',') && separator == '\0') {
      separator = text[i];
    } else {
      return false;
    }
  }
  return digits > 0;
}

double standardValue(std::string_view text) {
  std::string copy(text.substr(!text.empty() && text[0] == '+' ? 1 : 0));
  for (char& c : copy) c = c == ',' ? '.' : c;
  if (copy.starts_with('.') || copy.starts_with("-.")) copy.insert(copy.find('.'), "0");
  double value = NAN;
  const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (error == std::errc::result_out_of_range) return copy.find_first_of("123456789") < copy.find('.') ? INFINITY : 0;
  return error == std::errc() && end == copy.data() + copy.size() ? value : NAN;
}

bool same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned choice = data[0];
  const geo::Axis axis = choice & 1 ? geo::Axis::Longitude : geo::Axis::Latitude;
  const geo::DecimalSeparator separator = choice & 2 ? geo::DecimalSeparator::Comma : geo::DecimalSeparator::Point;
  const std::string_view pad = kPadding[(choice >> 2) % std::size(kPadding)];
  const std::string_view raw(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Cells hold text: bytes that are not UTF-8 read as Windows-1252.
  const std::string text = text::isValidUtf8(raw) ? std::string(raw) : text::decodeWindows1252(raw);

  const geo::Reading reading = geo::parseDegrees(text, axis, separator);
  FUZZ_CHECK(reading.ok() == (reading.reason == geo::Reason::None));
  if (reading.ok()) {
    FUZZ_CHECK(std::isfinite(reading.value));
    FUZZ_CHECK(std::fabs(reading.value) <= (axis == geo::Axis::Latitude ? 90 : 180));
  }

  // Wrapped in blanks: the same reading, a plain number now padded.
  const std::string padded = std::string(pad) + text + std::string(pad) + std::string(pad);
  const geo::Reading wrapped = geo::parseDegrees(padded, axis, separator);
  const std::string_view trimmed = reference::trimBlanks(text);
  FUZZ_CHECK(wrapped.reason == reading.reason);
  FUZZ_CHECK(same(wrapped.value, reading.value));
  const bool plainNotation =
      reading.notation == geo::Notation::Decimal || reading.notation == geo::Notation::DecimalPadded;
  if (reading.ok() && plainNotation) FUZZ_CHECK(wrapped.notation == geo::Notation::DecimalPadded);
  if (reading.ok() && !plainNotation) FUZZ_CHECK(wrapped.notation == reading.notation);
  // What the run copies of a plain cell is the number alone.
  FUZZ_CHECK(text::trimBlanks(padded) == trimmed);

  // A plain decimal number: the standard library's value, the table's
  // separator, the axis's range.
  char found = '\0';
  if (isPlain(trimmed, found)) {
    const double value = standardValue(trimmed);
    if (found == ',' && separator == geo::DecimalSeparator::Point) {
      FUZZ_CHECK(reading.reason == geo::Reason::CommaInPointFormat);
    } else if (!std::isfinite(value)) {
      FUZZ_CHECK(reading.reason == geo::Reason::NotFinite);
    } else {
      FUZZ_CHECK(reading.value == value);
      const double limit = axis == geo::Axis::Latitude ? 90 : 180;
      FUZZ_CHECK(reading.ok() == (std::fabs(value) <= limit));
      FUZZ_CHECK(reading.notation == (trimmed.size() == text.size() ? geo::Notation::Decimal
                                                                    : geo::Notation::DecimalPadded));
    }
  } else if (trimmed.empty()) {
    FUZZ_CHECK(reading.reason == geo::Reason::Empty);
  }

  // Metres: blanks around change nothing either, and a plain number in the
  // table's separator reads as itself.
  const geo::Reading metres = geo::parseMetres(text, separator);
  const geo::Reading wrappedMetres = geo::parseMetres(padded, separator);
  FUZZ_CHECK(metres.reason == wrappedMetres.reason && same(metres.value, wrappedMetres.value));
  if (metres.ok()) FUZZ_CHECK(std::isfinite(metres.value));
  if (isPlain(trimmed, found) && (found == '\0' || found == (separator == geo::DecimalSeparator::Point ? '.' : ','))) {
    const double value = standardValue(trimmed);
    if (std::isfinite(value)) FUZZ_CHECK(metres.ok() && metres.value == value);
  }
  return 0;
}
