/*
 * Tests reading and writing coordinates as text. parseDegrees reads a latitude or longitude in
 * decimal, degrees-and-minutes or degrees-minutes-seconds form, parseMetres reads projected
 * values, and formatDegrees writes degrees with eight decimals. Each Reading holds a value and a
 * Reason that is None on success, plus the Notation found for degrees; failed readings hold NaN
 * except out-of-range ones, which keep the value. Table tests pin single cases, formatDegrees is
 * checked against std::to_chars and by a round trip through parseDegrees, and a random test feeds
 * arbitrary pieces and bytes to check that reason and value always agree.
 */
#include "geo/coordinate_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using geo::Axis;
using geo::DecimalSeparator;
using geo::Notation;
using geo::Reason;

// Short names keep each row of the case table on one line.
constexpr Axis kLat = Axis::Latitude;
constexpr Axis kLon = Axis::Longitude;
constexpr DecimalSeparator kPoint = DecimalSeparator::Point;
constexpr DecimalSeparator kComma = DecimalSeparator::Comma;

// 45°27'12.3"
constexpr double kMilan = 45 + 27.0 / 60 + 12.3 / 3600;

// One parseDegrees case; notation defaults to Decimal and is compared only when a value is
// expected.
struct Case {
  const char* text;
  Axis axis;
  DecimalSeparator separator;
  Reason reason;
  std::optional<double> value;  // expected whenever the text is a finite number
  Notation notation = Notation::Decimal;
};

TEST(ParseDegreesTest, ReadsEveryNotationAndRefusesWithTheRightReason) {
  // Under the comma separator a point is still read as decimal, but under the point separator a
  // plain number with a comma is CommaInPointFormat. Blanks around a plain number give
  // DecimalPadded. A letter, sign or degree mark gives DecimalMarked, and then a comma is read
  // under either separator, as in "45,5 N".
  const Case cases[] = {
      // Plain decimal degrees: the form the run keeps as text.
      {"45.4534", kLat, kPoint, Reason::None, 45.4534},
      {"45,4534", kLat, kComma, Reason::None, 45.4534},
      {"45.4534", kLat, kComma, Reason::None, 45.4534},
      {"-9.19", kLon, kPoint, Reason::None, -9.19},
      {"+9.19", kLon, kPoint, Reason::None, 9.19},
      {"-0,5", kLon, kComma, Reason::None, -0.5},
      {".5", kLat, kPoint, Reason::None, 0.5},
      {"45.", kLat, kPoint, Reason::None, 45.0},
      {"90", kLat, kPoint, Reason::None, 90.0},
      {"-180", kLon, kPoint, Reason::None, -180.0},
      {"12.123456789012345678", kLon, kPoint, Reason::None, 12.123456789012345678},
      // Blanks around them do not make another notation: kept as text too.
      {" 45.5 ", kLat, kPoint, Reason::None, 45.5, Notation::DecimalPadded},
      {"\t-9,25\xC2\xA0", kLon, kComma, Reason::None, -9.25, Notation::DecimalPadded},
      {" 45,5", kLat, kPoint, Reason::CommaInPointFormat, std::nullopt},
      // Blanks of every kind Unicode knows: figure space, narrow no-break
      // space, thin space, ideographic space, line separator, NEL.
      {"\xE2\x80\x87" "45.5\xE2\x80\xAF", kLat, kPoint, Reason::None, 45.5, Notation::DecimalPadded},
      {"\xE2\x80\x89-9,25\xE3\x80\x80", kLon, kComma, Reason::None, -9.25, Notation::DecimalPadded},
      {"\xE2\x80\xA8" "45.5\xC2\x85", kLat, kPoint, Reason::None, 45.5, Notation::DecimalPadded},
      {"\xE1\x9A\x80\xE2\x81\x9F" "12\xE2\x80\x80", kLon, kPoint, Reason::None, 12.0, Notation::DecimalPadded},
      {"45\xE2\x80\x87" "27\xE2\x80\x87" "12.3", kLat, kPoint, Reason::None, kMilan,
       Notation::DegreesMinutesSeconds},
      {"45.\xC2\xA0" "5", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"\xE2\x80\x8B" "45.5", kLat, kPoint, Reason::NotANumber, std::nullopt},  // a zero-width space is none
      // Decimal degrees with something around them: converted.
      {"45.5N", kLat, kPoint, Reason::None, 45.5, Notation::DecimalMarked},
      {"45,5 N", kLat, kPoint, Reason::None, 45.5, Notation::DecimalMarked},
      {"45.5°", kLat, kComma, Reason::None, 45.5, Notation::DecimalMarked},
      {"\xE2\x88\x92" "45.5", kLat, kPoint, Reason::None, -45.5, Notation::DecimalMarked},
      {"-45 S", kLat, kPoint, Reason::None, -45.0, Notation::DecimalMarked},
      {"e 12.5", kLon, kPoint, Reason::None, 12.5, Notation::DecimalMarked},
      {"180°", kLon, kPoint, Reason::None, 180.0, Notation::DecimalMarked},
      // Degrees, minutes and seconds, every mark and separator.
      {"45°27'12,3\"N", kLat, kPoint, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45°27'12.3\"N", kLat, kComma, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45 27 12.3 N", kLat, kComma, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"N 45° 27' 12,3\"", kLat, kComma, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45:27:12.3", kLat, kPoint, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45º27'12.3\"", kLat, kPoint, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45˚27′12.3″N", kLat, kPoint, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45°27’12.3”N", kLat, kPoint, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45°27'12.3''N", kLat, kPoint, Reason::None, kMilan, Notation::DegreesMinutesSeconds},
      {"45\xC2\xA0" "27\xC2\xA0" "12.3", kLat, kPoint, Reason::None, kMilan,
       Notation::DegreesMinutesSeconds},
      {"s 33 52 4", kLat, kPoint, Reason::None, -(33 + 52.0 / 60 + 4.0 / 3600),
       Notation::DegreesMinutesSeconds},
      {"0°0'0\"S", kLat, kPoint, Reason::None, 0.0, Notation::DegreesMinutesSeconds},
      // Degrees and decimal minutes; West is W or the Italian O.
      {"N 45° 27.205'", kLat, kPoint, Reason::None, 45 + 27.205 / 60, Notation::DegreesMinutes},
      {"-9°11'", kLon, kPoint, Reason::None, -(9 + 11.0 / 60), Notation::DegreesMinutes},
      {"9°11'W", kLon, kPoint, Reason::None, -(9 + 11.0 / 60), Notation::DegreesMinutes},
      {"9°11'O", kLon, kPoint, Reason::None, -(9 + 11.0 / 60), Notation::DegreesMinutes},
      {"o 9 11", kLon, kPoint, Reason::None, -(9 + 11.0 / 60), Notation::DegreesMinutes},
      {"9 11,5 E", kLon, kPoint, Reason::None, 9 + 11.5 / 60, Notation::DegreesMinutes},
      // Empty.
      {"", kLat, kPoint, Reason::Empty, std::nullopt},
      {"   ", kLat, kPoint, Reason::Empty, std::nullopt},
      {"\t\xC2\xA0", kLon, kComma, Reason::Empty, std::nullopt},
      {"\xE2\x80\x87\xE3\x80\x80", kLon, kComma, Reason::Empty, std::nullopt},
      // Not a number in any notation.
      {"abc", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45,2x", kLat, kComma, Reason::NotANumber, std::nullopt},
      {"45..5", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45,5,5", kLat, kComma, Reason::NotANumber, std::nullopt},
      {"1.234,5", kLat, kComma, Reason::NotANumber, std::nullopt},
      {"1e5", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"0x10", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"N", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"-", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"+", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"--45", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"- 45", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"4 5 6 7", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45°27'12\"13", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45'", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45°27°", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45°°", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45.5 27", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45 27.5 12", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45:", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45 - 27", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"N 45 N", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"N -45", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45 N 27", kLat, kPoint, Reason::NotANumber, std::nullopt},
      {"45.5.", kLat, kPoint, Reason::NotANumber, std::nullopt},
      // Plain decimal with a comma where the format says point.
      {"45,5", kLat, kPoint, Reason::CommaInPointFormat, std::nullopt},
      {"-9,19", kLon, kPoint, Reason::CommaInPointFormat, std::nullopt},
      // Minutes and seconds below 60.
      {"45 60", kLat, kPoint, Reason::MinutesOutOfRange, std::nullopt},
      {"45°61'", kLat, kPoint, Reason::MinutesOutOfRange, std::nullopt},
      {"45 27 60", kLat, kPoint, Reason::SecondsOutOfRange, std::nullopt},
      {"45°27'60.0\"", kLat, kPoint, Reason::SecondsOutOfRange, std::nullopt},
      // Sign and letter.
      {"-45 N", kLat, kPoint, Reason::SignAndLetterDisagree, std::nullopt},
      {"+45 S", kLat, kPoint, Reason::SignAndLetterDisagree, std::nullopt},
      {"-9°11'E", kLon, kPoint, Reason::SignAndLetterDisagree, std::nullopt},
      {"45 E", kLat, kPoint, Reason::LongitudeLetterOnLatitude, std::nullopt},
      {"45°27'O", kLat, kPoint, Reason::LongitudeLetterOnLatitude, std::nullopt},
      {"9 N", kLon, kPoint, Reason::LatitudeLetterOnLongitude, std::nullopt},
      // Not finite.
      {"inf", kLat, kPoint, Reason::NotFinite, std::nullopt},
      {"-Infinity", kLon, kPoint, Reason::NotFinite, std::nullopt},
      {"NaN", kLat, kPoint, Reason::NotFinite, std::nullopt},
      // Out of range, with the value kept for the whole-run hints.
      {"90.000001", kLat, kPoint, Reason::LatitudeOutOfRange, 90.000001},
      {"-95", kLat, kPoint, Reason::LatitudeOutOfRange, -95.0},
      {"4981234,56", kLat, kComma, Reason::LatitudeOutOfRange, 4981234.56},
      {"180,5", kLon, kComma, Reason::LongitudeOutOfRange, 180.5},
      {"91°", kLat, kPoint, Reason::LatitudeOutOfRange, 91.0, Notation::DecimalMarked},
      {"179 60", kLon, kPoint, Reason::MinutesOutOfRange, std::nullopt},
      {"180 0 1", kLon, kPoint, Reason::LongitudeOutOfRange, 180 + 1.0 / 3600,
       Notation::DegreesMinutesSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const geo::Reading r = geo::parseDegrees(c.text, c.axis, c.separator);
    EXPECT_EQ(r.reason, c.reason);
    // A value is expected for successes and for out-of-range refusals only, and the notation is
    // compared only then.
    if (c.value) {
      // 1e-12 allows for the rounding of minutes and seconds divided by 60 and 3600.
      EXPECT_NEAR(r.value, *c.value, 1e-12);
      EXPECT_EQ(r.notation, c.notation);
    } else {
      // Every other refusal leaves NaN as its value.
      EXPECT_TRUE(std::isnan(r.value));
    }
  }
}

// 1 followed by 400 zeros is past the largest double, so it is NotFinite in both plain and marked
// form. A 1 at the 401st decimal underflows to zero and is accepted.
TEST(ParseDegreesTest, ANumberTooLongForADoubleIsNotFiniteAndATinyOneIsZero) {
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(geo::parseDegrees(huge, kLat, kPoint).reason, Reason::NotFinite);
  EXPECT_EQ(geo::parseDegrees(huge + "°", kLat, kPoint).reason, Reason::NotFinite);
  const geo::Reading tiny = geo::parseDegrees("0." + std::string(400, '0') + "1", kLat, kPoint);
  EXPECT_EQ(tiny.reason, Reason::None);
  EXPECT_EQ(tiny.value, 0.0);
}

// parseMetres accepts only the table's own separator and refuses the other one rather than guess
// at thousands grouping. It takes no marks or units, but trims blanks.
TEST(ParseMetresTest, TakesOnlyTheTablesSeparator) {
  struct MetresCase {
    const char* text;
    DecimalSeparator separator;
    Reason reason;
    double value;
  };
  const MetresCase cases[] = {
      {"5034567,123", kComma, Reason::None, 5034567.123},
      {"5034567.123", kPoint, Reason::None, 5034567.123},
      {" 512345 ", kComma, Reason::None, 512345},
      {"\xC2\xA0" "512345\xE2\x80\xAF", kComma, Reason::None, 512345},
      {"-1200.5", kPoint, Reason::None, -1200.5},
      {"\xE2\x88\x92" "1200", kPoint, Reason::None, -1200},
      // "500.123" may be thousands in Italian: never guessed.
      {"500.123", kComma, Reason::PointInCommaFormat, NAN},
      {"500,123", kPoint, Reason::CommaInPointFormat, NAN},
      {"4.987.123,45", kComma, Reason::NotANumber, NAN},
      {"4 987 123", kComma, Reason::NotANumber, NAN},
      {"45°", kPoint, Reason::NotANumber, NAN},
      {"12 m", kPoint, Reason::NotANumber, NAN},
      {"", kPoint, Reason::Empty, NAN},
      {"nan", kPoint, Reason::NotFinite, NAN},
  };
  for (const MetresCase& c : cases) {
    SCOPED_TRACE(c.text);
    const geo::Reading r = geo::parseMetres(c.text, c.separator);
    EXPECT_EQ(r.reason, c.reason);
    // NAN in the expected column means a refusal, whose value must also be NaN.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(r.value));
    } else {
      EXPECT_DOUBLE_EQ(r.value, c.value);
    }
  }
}

// Always eight decimals and a point, and any result that would print as -0.00000000 is written as
// 0.00000000.
TEST(FormatDegreesTest, WritesEightDecimalsWithAPointAndNoNegativeZero) {
  struct FormatCase {
    double degrees;
    const char* text;
  };
  const FormatCase cases[] = {
      {45.5, "45.50000000"},
      {-(9 + 11.0 / 60), "-9.18333333"},
      {kMilan, "45.45341667"},
      {180, "180.00000000"},
      {-90, "-90.00000000"},
      {0.0, "0.00000000"},
      {-0.0, "0.00000000"},
      {-0.000000001, "0.00000000"},
      {-0.000000006, "-0.00000001"},
      {1e-9, "0.00000000"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(geo::formatDegrees(c.degrees), c.text);
  }
}

// The fast way of writing must round exactly as to_chars does, halves and
// near-halves included.
TEST(FormatDegreesTest, WritesWhatToCharsWrites) {
  // to_chars in fixed form with precision 8 is the reference, changed only by the same -0 rule;
  // 400 chars hold 1e300 written out in full.
  auto reference = [](double value) {
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 8).ptr;
    std::string text(buffer, end);
    return text == "-0.00000000" ? std::string("0.00000000") : text;
  };
  // Hand-picked values near halves at the eighth decimal, magnitudes up to 1e300, and tiny
  // negatives that round to zero.
  std::vector<double> values = {0.5e-8, 1.5e-8, 2.5e-8, -0.5e-8, 1.0 / 512, -1.0 / 512,
                                999.999999995, 999.99999999, 1000.0, -1000.000000005, 1e300,
                                -1e-300, 179.999999995, 0.123456785, 45.000000005};
  // Fixed seeds make the 200000 random rounds the same on every run.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> degrees(-1100, 1100);
  // Units of 1e-8 degrees, up to plus or minus 180 degrees, since 18e9 times 1e-8 is 180.
  std::uniform_int_distribution<long long> units(-18'000'000'000LL, 18'000'000'000LL);
  for (int i = 0; i < 200000; ++i) {
    values.push_back(degrees(random));
    // Exactly halfway in decimal, then the nearest doubles around it.
    const double half = (static_cast<double>(units(random)) + 0.5) / 1e8;
    values.push_back(half);
    values.push_back(std::nextafter(half, 0.0));
    values.push_back(std::nextafter(half, 1000.0));
  }
  // Each k/4096 is exact in binary with up to 12 decimals. For example, 8/4096 = 0.001953125,
  // whose ninth decimal 5 is an exact tie at the eighth.
  for (int k = 1; k < 4096; ++k) values.push_back(k / 4096.0);  // exact binary ties
  for (double value : values) {
    // ASSERT stops at the first mismatch and prints the value.
    ASSERT_EQ(geo::formatDegrees(value), reference(value)) << value;
  }
}

TEST(FormatDegreesTest, ReadsBackToTheSameDegrees) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> degrees(-180, 180);
  for (int i = 0; i < 10000; ++i) {
    const double value = degrees(random);
    const std::string text = geo::formatDegrees(value);
    const geo::Reading back = geo::parseDegrees(text, kLon, kPoint);
    ASSERT_EQ(back.reason, Reason::None) << text;
    ASSERT_EQ(back.notation, Notation::Decimal) << text;
    // 0.5e-8 is the largest error that rounding to eight decimals can make.
    ASSERT_NEAR(back.value, value, 0.5e-8) << text;
  }
}

// Whatever the text: no crash, a reason that fits the value, and the kept
// form only for texts made of a sign, digits and one separator.
TEST(ParseDegreesTest, AnyTextGivesAValueOrAReason) {
  // The pieces mix digits, separators, signs, the marks and letters the reader knows, and a few
  // raw bytes, so random joins hit both valid and near-valid forms.
  const std::string pieces[] = {"0", "1", "4", "5", "9", "59", "60", ".", ",", "-", "+", " ",
                                "\t", "°", "º", "'", "''", "\"", "′", "″", "’", "”", ":", "N",
                                "S", "E", "W", "O", "n", "e", "x", "\xC2\xA0", "\xE2\x88\x92",
                                "\xC2", "\xE2\x80", "\xFF", std::string(1, '\0'), "inf", "nan"};
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  // Up to 12 pieces per text, and each round also checks the same number of random bytes.
  std::uniform_int_distribution<int> length(0, 12);
  std::uniform_int_distribution<int> byte(0, 255);
  auto check = [](const std::string& text) {
    for (Axis axis : {kLat, kLon}) {
      for (DecimalSeparator separator : {kPoint, kComma}) {
        const geo::Reading r = geo::parseDegrees(text, axis, separator);
        // The limit depends on the axis: 90 for latitude, 180 for longitude.
        const double limit = axis == kLat ? 90 : 180;
        if (r.ok()) {
          ASSERT_TRUE(std::isfinite(r.value));
          ASSERT_LE(std::fabs(r.value), limit);
        } else if (r.reason == Reason::LatitudeOutOfRange || r.reason == Reason::LongitudeOutOfRange) {
          ASSERT_GT(std::fabs(r.value), limit);
        } else {
          ASSERT_TRUE(std::isnan(r.value));
        }
        // Only texts made of signs, digits, points and commas may get the Decimal notation.
        if (r.ok() && r.notation == Notation::Decimal) {
          ASSERT_EQ(text.find_first_not_of("+-0123456789.,"), std::string::npos);
        }
        const geo::Reading m = geo::parseMetres(text, separator);
        // parseMetres succeeds exactly when its value is finite.
        ASSERT_EQ(m.ok(), std::isfinite(m.value));
      }
    }
  };
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    const int n = length(random);
    for (int k = 0; k < n; ++k) text += pieces[pick(random)];
    SCOPED_TRACE(testing::PrintToString(text));
    check(text);
    // Random bytes of the same length reach byte sequences the pieces may never form.
    std::string bytes(static_cast<std::size_t>(n), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    check(bytes);
  }
  // Long texts, each a megabyte.
  const std::size_t mb = 1 << 20;
  // Megabyte-long runs of digits, blanks, signs, bytes or marks must still obey the same rules
  // between value and reason.
  for (const std::string& text :
       {std::string(mb, '9'), "0." + std::string(mb, '1'), std::string(mb, ' ') + "45",
        "45" + std::string(mb, ' '), std::string(mb, '-'), std::string(mb / 2, '\xC2'),
        std::string(mb, '\''), "1" + std::string(mb, '0') + "°"}) {
    SCOPED_TRACE(text.size());
    check(text);
  }
}

}  // namespace
