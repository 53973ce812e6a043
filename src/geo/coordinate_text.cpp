#include "geo/coordinate_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "text/ascii.h"
#include "text/utf8.h"

namespace geo {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

constexpr std::array<std::string_view, 2> kMinus{"-", "\xE2\x88\x92"};  // "-", "−"
// ° (degree), º (masculine ordinal, often typed for it), ˚ (ring above)
constexpr std::array<std::string_view, 3> kDegreeMarks{"\xC2\xB0", "\xC2\xBA", "\xCB\x9A"};
// The two-character forms come first: "''" is a second mark, not two minutes.
constexpr std::array<std::string_view, 6> kSecondMarks{
    "''", "\xE2\x80\xB2\xE2\x80\xB2", "\xE2\x80\x99\xE2\x80\x99",  // '' ′′ ’’
    "\"", "\xE2\x80\xB3", "\xE2\x80\x9D"};                          // " ″ ”
constexpr std::array<std::string_view, 3> kMinuteMarks{"'", "\xE2\x80\xB2", "\xE2\x80\x99"};

// Exact powers of ten: a mantissa below 2^53 divided by one of them is
// correctly rounded, so the short numbers of a million-row run skip from_chars.
constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr std::size_t kFastDigits = 15;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isSeparator(char c) { return c == '.' || c == ','; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek(std::size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  std::size_t position() const { return pos_; }
  void advance(std::size_t n) { pos_ += n; }
  std::string_view from(std::size_t start) const { return text_.substr(start, pos_ - start); }

  template <std::size_t N>
  bool takeAny(const std::array<std::string_view, N>& tokens) {
    const std::string_view rest = text_.substr(pos_);
    for (std::string_view token : tokens) {
      if (rest.starts_with(token)) {
        pos_ += token.size();
        return true;
      }
    }
    return false;
  }
  // Blanks of every kind around or between the parts (text::blankAt).
  bool skipBlanks() {
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const std::size_t length = text::blankAt(text_, pos_);
      if (length == 0) break;
      pos_ += length;
    }
    return pos_ != start;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Digits with at most one separator, at least one digit.
struct NumberToken {
  std::string_view text;
  char separator = '\0';  // '\0' when there is none
};

bool takeNumber(Scanner& s, NumberToken& token) {
  const std::size_t start = s.position();
  std::size_t digits = 0;
  while (isDigit(s.peek())) {
    s.advance(1);
    ++digits;
  }
  token.separator = '\0';
  if (isSeparator(s.peek()) && (digits > 0 || isDigit(s.peek(1)))) {
    token.separator = s.peek();
    s.advance(1);
    while (isDigit(s.peek())) {
      s.advance(1);
      ++digits;
    }
  }
  if (digits == 0) return false;  // nothing was taken
  token.text = s.from(start);
  return true;
}

// The value of a number token (digits and at most one separator); +infinity
// when it is too large for a double.
double toDouble(std::string_view token) {
  std::uint64_t mantissa = 0;
  std::size_t digits = 0, decimals = 0;
  bool afterSeparator = false;
  for (char c : token) {
    if (isSeparator(c)) {
      afterSeparator = true;
      continue;
    }
    if (++digits > kFastDigits) break;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
    if (afterSeparator) ++decimals;
  }
  if (digits <= kFastDigits) return static_cast<double>(mantissa) / kPowersOfTen[decimals];

  std::string copy(token);
  bool nonZeroBeforeSeparator = false;
  for (char& c : copy) {
    if (isSeparator(c)) {
      c = '.';
      break;
    }
    if (c != '0') nonZeroBeforeSeparator = true;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
  if (error == std::errc::result_out_of_range) return nonZeroBeforeSeparator ? kInfinity : 0.0;
  if (error != std::errc() || end != copy.data() + copy.size()) return kNaN;
  return value;
}


// "inf", "infinity" and "nan" as some programs write them.
bool isNonFiniteWord(std::string_view text) {
  return text::equalsIgnoringAsciiCase(text, "inf") || text::equalsIgnoringAsciiCase(text, "infinity") ||
         text::equalsIgnoringAsciiCase(text, "nan");
}

Reason rangeReason(double degrees, Axis axis) {
  if (axis == Axis::Latitude) return std::fabs(degrees) <= 90 ? Reason::None : Reason::LatitudeOutOfRange;
  return std::fabs(degrees) <= 180 ? Reason::None : Reason::LongitudeOutOfRange;
}

Reading finish(double value, Notation notation, Axis axis) {
  if (!std::isfinite(value)) return {kNaN, Reason::NotFinite, notation};
  return {value, rangeReason(value, axis), notation};
}

Reading failure(Reason reason) { return {kNaN, reason, Notation::Decimal}; }

struct PlainNumber {
  double value = 0;
  char separator = '\0';  // '\0' when there is none
};

// Whether the whole text is [+-]digits[separator digits], the form the run
// copies as it stands; read in the same single pass, as a million-row run
// reads two million of them.
bool readPlain(std::string_view text, PlainNumber& number) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  const std::size_t start = i;
  std::uint64_t mantissa = 0;  // wraps past 19 digits, used only up to 15
  // The whole part, then at most one separator and the decimals: two tight
  // loops rather than one that tests for the separator at every digit.
  auto digitsFrom = [&](std::size_t& at) {
    const std::size_t first = at;
    for (; at < text.size(); ++at) {
      const unsigned digit = static_cast<unsigned char>(text[at]) - static_cast<unsigned>('0');
      if (digit >= 10) break;
      mantissa = mantissa * 10 + digit;
    }
    return at - first;
  };
  std::size_t digits = digitsFrom(i);
  std::size_t decimals = 0;
  char separator = '\0';
  if (i < text.size() && isSeparator(text[i])) {
    separator = text[i++];
    decimals = digitsFrom(i);
    digits += decimals;
  }
  if (i != text.size()) return false;
  if (digits == 0) return false;
  number.separator = separator;
  number.value = digits <= kFastDigits ? static_cast<double>(mantissa) / kPowersOfTen[decimals]
                                       : toDouble(text.substr(start));
  if (negative) number.value = -number.value;
  return true;
}

enum class Mark { None, Degree, Minute, Second, Colon };

Mark takeMark(Scanner& s) {
  if (s.takeAny(kDegreeMarks)) return Mark::Degree;
  if (s.takeAny(kSecondMarks)) return Mark::Second;
  if (s.takeAny(kMinuteMarks)) return Mark::Minute;
  if (s.peek() == ':') {
    s.advance(1);
    return Mark::Colon;
  }
  return Mark::None;
}

// A hemisphere letter: 'N', 'S', 'E' or 'W' ("O", Italian "Ovest", is 'W').
char takeLetter(Scanner& s) {
  char c = s.peek();
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = 'W';
  if (c != 'N' && c != 'S' && c != 'E' && c != 'W') return '\0';
  s.advance(1);
  return c;
}

bool startsNumber(const Scanner& s) {
  return isDigit(s.peek()) || (isSeparator(s.peek()) && isDigit(s.peek(1)));
}

// Every notation other than the plain one.
Reading parseMarked(std::string_view text, Axis axis) {
  const std::string_view trimmed = text::trimBlanks(text);
  if (trimmed.empty()) return failure(Reason::Empty);

  Scanner s(trimmed);
  int sign = 0;  // 0: none written
  char letter = '\0';
  if (s.takeAny(kMinus)) {
    sign = -1;
  } else if (s.peek() == '+') {
    s.advance(1);
    sign = 1;
  }
  if (isNonFiniteWord(trimmed.substr(s.position()))) return failure(Reason::NotFinite);
  if (sign == 0) {
    letter = takeLetter(s);
    if (letter != '\0') s.skipBlanks();
  }

  constexpr Mark kExpected[3] = {Mark::Degree, Mark::Minute, Mark::Second};
  double parts[3] = {0, 0, 0};
  int count = 0;
  while (true) {
    NumberToken token;
    if (!takeNumber(s, token)) return failure(Reason::NotANumber);
    parts[count] = toDouble(token.text);
    const bool fractional = token.separator != '\0';
    ++count;
    s.skipBlanks();
    const Mark mark = takeMark(s);
    if (mark == Mark::Colon) {
      if (count == 3 || fractional) return failure(Reason::NotANumber);
      s.skipBlanks();
      continue;  // a number must follow
    }
    if (mark != Mark::None) {
      if (mark != kExpected[count - 1]) return failure(Reason::NotANumber);
      s.skipBlanks();
    }
    if (!startsNumber(s)) break;
    // Only the last part may have decimals.
    if (count == 3 || fractional) return failure(Reason::NotANumber);
  }

  if (letter == '\0') {
    letter = takeLetter(s);
    s.skipBlanks();
  }
  if (!s.atEnd()) return failure(Reason::NotANumber);

  for (double part : parts) {
    if (!std::isfinite(part)) return failure(Reason::NotFinite);
  }
  if (count >= 2 && parts[1] >= 60) return failure(Reason::MinutesOutOfRange);
  if (count == 3 && parts[2] >= 60) return failure(Reason::SecondsOutOfRange);

  if (letter != '\0') {
    const bool latitudeLetter = letter == 'N' || letter == 'S';
    if (axis == Axis::Latitude && !latitudeLetter) return failure(Reason::LongitudeLetterOnLatitude);
    if (axis == Axis::Longitude && latitudeLetter) return failure(Reason::LatitudeLetterOnLongitude);
    const int letterSign = letter == 'S' || letter == 'W' ? -1 : 1;
    if (sign != 0 && sign != letterSign) return failure(Reason::SignAndLetterDisagree);
    sign = letterSign;
  }

  double value = parts[0] + parts[1] / 60 + parts[2] / 3600;
  if (sign < 0) value = -value;
  const Notation notation = count == 1   ? Notation::DecimalMarked
                            : count == 2 ? Notation::DegreesMinutes
                                         : Notation::DegreesMinutesSeconds;
  return finish(value, notation, axis);
}

}  // namespace

Reading parseDegrees(std::string_view text, Axis axis, DecimalSeparator separator) noexcept {
  try {
    PlainNumber plain;
    Notation notation = Notation::Decimal;
    bool isPlain = readPlain(text, plain);
    if (!isPlain) {
      // Blanks around a plain number: the table has always kept such a cell
      // as it stands, and the same separator rule holds for it.
      const std::string_view trimmed = text::trimBlanks(text);
      isPlain = trimmed.size() != text.size() && readPlain(trimmed, plain);
      notation = Notation::DecimalPadded;
    }
    if (isPlain) {
      if (plain.separator == ',' && separator == DecimalSeparator::Point) {
        return failure(Reason::CommaInPointFormat);
      }
      return finish(plain.value, notation, axis);
    }
    return parseMarked(text, axis);
  } catch (...) {
    // Only the copy of a very long number can throw (out of memory).
    return failure(Reason::NotANumber);
  }
}

Reading parseMetres(std::string_view text, DecimalSeparator separator) noexcept {
  try {
    PlainNumber number;
    if (!readPlain(text, number)) {
      // Blanks around, or the typographic minus.
      const std::string_view trimmed = text::trimBlanks(text);
      if (trimmed.empty()) return failure(Reason::Empty);
      std::string_view rest = trimmed;
      const bool minus = rest.starts_with(kMinus[1]);
      if (minus) rest.remove_prefix(kMinus[1].size());
      const bool hasSign = rest.starts_with('+') || rest.starts_with('-');
      if (isNonFiniteWord(hasSign && !minus ? rest.substr(1) : rest)) {
        return failure(Reason::NotFinite);
      }
      if ((minus && hasSign) || !readPlain(rest, number)) return failure(Reason::NotANumber);
      if (minus) number.value = -number.value;
    }
    if (number.separator == ',' && separator == DecimalSeparator::Point) {
      return failure(Reason::CommaInPointFormat);
    }
    if (number.separator == '.' && separator == DecimalSeparator::Comma) {
      return failure(Reason::PointInCommaFormat);
    }
    if (!std::isfinite(number.value)) return failure(Reason::NotFinite);
    return {number.value, Reason::None, Notation::Decimal};
  } catch (...) {
    return failure(Reason::NotANumber);  // out of memory copying a very long number
  }
}

std::string_view formatDegrees(double degrees, DegreesBuffer& buffer) {
  // The fast way for the values a run writes, two per row: scaled to an
  // integer of hundred-millionths. Its rounding is that of the exact value,
  // as to_chars rounds, unless the scaled value lies so near a half that the
  // product's own rounding (below 2^-16 under 1000°) could tip it.
  const double magnitude = std::fabs(degrees);
  if (magnitude < 1000) {
    const double scaled = magnitude * 1e8;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) > 1e-4) {
      const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
      // Two digits at a time from a table, in 32-bit arithmetic.
      static constexpr char kPairs[] =
          "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
          "8081828384858687888990919293949596979899";
      auto decimals = static_cast<std::uint32_t>(units % 100'000'000);
      auto degreesPart = static_cast<std::uint32_t>(units / 100'000'000);
      char* end = buffer.data() + 24;
      char* p = end;
      for (int i = 0; i < 4; ++i, decimals /= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (decimals % 100), 2);
      }
      *--p = '.';
      do {
        *--p = static_cast<char>('0' + degreesPart % 10);
        degreesPart /= 10;
      } while (degreesPart > 0);
      // No sign when everything rounded to zero: never "-0.00000000".
      if (degrees < 0 && units != 0) *--p = '-';
      return std::string_view(p, static_cast<std::size_t>(end - p));
    }
  }
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), degrees,
                                          std::chars_format::fixed, 8);
  if (error != std::errc()) return {};
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  if (text == "-0.00000000") text.remove_prefix(1);
  return text;
}

std::string formatDegrees(double degrees) {
  DegreesBuffer buffer;
  return std::string(formatDegrees(degrees, buffer));
}

}  // namespace geo
