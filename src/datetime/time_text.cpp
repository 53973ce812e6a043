/*
 * Reads table cells into TimeReadings, and command-line spans into seconds. readTime and
 * readDateAndClock walk the text with a Cursor: readDate, then readClock, which calls readZone for
 * a trailing zone. For a date and time, moment turns the local fields into UTC with the text's own
 * offset when it has one, and otherwise with the TimeZone. For a date alone, day keeps the zone's
 * UTC midnight together with the day number. Any failed step makes the whole cell Unreadable; only
 * blank text is Empty.
 */
#include "datetime/time_text.h"

#include "datetime/time_zone.h"
#include "text/ascii.h"

namespace datetime {

namespace {

constexpr std::int64_t kDay = 86400;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

struct Clock {
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int32_t nanoseconds = 0;
  std::uint8_t fractionDigits = 0;
  std::optional<int> offset;  // east of UTC, when the text gives its zone
};

class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool atEnd() const { return at_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[at_]; }
  bool take(char c) {
    // The atEnd test keeps take('\0') from succeeding at the end, where peek also gives '\0'.
    if (peek() != c || atEnd()) return false;
    ++at_;
    return true;
  }
  void skipBlanks() {
    while (!atEnd() && text::isSpaceOrTab(text_[at_])) ++at_;
  }
  // A run of digits, its value and length; at most `most` of them.
  int digits(int& value, int most) {
    // With no digit read, value stays 0 and the count is 0.
    value = 0;
    int count = 0;
    while (!atEnd() && isDigit(text_[at_]) && count < most) {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    return count;
  }
  bool twoDigits(int& value) { return digits(value, 2) == 2; }
  // A word, in any case.
  bool takeWord(std::string_view word) {
    // substr stops at the text's end, so a remainder shorter than the word never matches.
    if (!text::equalsIgnoringAsciiCase(text_.substr(at_, word.size()), word)) return false;
    at_ += word.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

bool validDate(const Date& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= daysInMonth(d.year, d.month);
}

// 2024-05-06, 2024/05/06; 06/05/2024, 06.05.2024, 06-05-2024.
bool readDate(Cursor& in, DayOrder order, Date& date) {
  // The field order follows the digit counts. Four digits first means year first, which dots may
  // not use. One or two digits first with four last means day first, or month first with slashes
  // when order asks for it. "06/05/2024" is 6 May under DayFirst and 5 June under MonthFirst;
  // "2024.05.06" and "206-05-06" are unreadable.
  int first = 0;
  const int firstDigits = in.digits(first, 4);
  const char separator = in.peek();
  if (separator != '-' && separator != '/' && separator != '.') return false;
  in.take(separator);
  int second = 0;
  if (in.digits(second, 2) == 0 || !in.take(separator)) return false;
  int third = 0;
  const int thirdDigits = in.digits(third, 4);
  if (firstDigits == 4 && separator != '.' && thirdDigits >= 1 && thirdDigits <= 2) {
    date = {first, second, third};
  } else if (firstDigits >= 1 && firstDigits <= 2 && thirdDigits == 4) {
    const bool monthFirst = separator == '/' && order == DayOrder::MonthFirst;
    date = {third, monthFirst ? first : second, monthFirst ? second : first};
  } else {
    return false;
  }
  return validDate(date);
}

// Z, +02:00, +0200, +02; and UTC or GMT, alone or before an offset, as
// loggers and receivers write them (10:15:30 UTC, 10:15:30 UTC+02:00).
bool readZone(Cursor& in, Clock& clock) {
  if (in.take('Z') || in.take('z')) {
    clock.offset = 0;
    return true;
  }
  // A name without a sign means UTC. With a sign, "UTC+02:00" gives 7200, and "+0200" reads the
  // minutes straight after the hours.
  const bool named = in.takeWord("UTC") || in.takeWord("GMT");
  const int sign = in.take('-') ? -1 : in.take('+') ? 1 : 0;
  if (sign == 0) {
    if (!named) return false;
    clock.offset = 0;
    return true;
  }
  int hours = 0;
  int minutes = 0;
  if (!in.twoDigits(hours)) return false;
  if (in.take(':')) {
    if (!in.twoDigits(minutes)) return false;
  } else if (isDigit(in.peek()) && !in.twoDigits(minutes)) {
    return false;
  }
  if (hours > 18 || minutes > 59) return false;
  clock.offset = sign * (hours * 3600 + minutes * 60);
  return true;
}

// hh:mm[:ss[.fraction]] and the zone, if any.
bool readClock(Cursor& in, Clock& clock) {
  // The hour takes one or two digits, minutes and seconds exactly two. Ranges are checked only
  // once the whole clock is read, so "24:00" is unreadable.
  if (in.digits(clock.hour, 2) == 0 || !in.take(':') || !in.twoDigits(clock.minute)) return false;
  if (in.take(':')) {
    if (!in.twoDigits(clock.second)) return false;
    if (in.take('.') || in.take(',')) {
      int digit = 0;
      if (in.digits(digit, 1) == 0) return false;
      // At most nine fraction digits are kept and the rest are consumed. "30.25" gives value 25
      // with count 2, then seven times 10 makes 250000000 nanoseconds, while fractionDigits keeps
      // 2 for writing back.
      std::int32_t value = digit;
      int count = 1;
      while (in.digits(digit, 1) == 1) {
        if (count == 9) continue;  // beyond nanoseconds: left out
        value = value * 10 + digit;
        ++count;
      }
      clock.fractionDigits = static_cast<std::uint8_t>(count);
      for (; count < 9; ++count) value *= 10;
      clock.nanoseconds = value;
    }
  }
  if (clock.hour > 23 || clock.minute > 59 || clock.second > 59) return false;
  // Blanks may separate the clock from its zone, as in "10:15:30 UTC"; a zone that fails to read
  // makes the clock unreadable.
  in.skipBlanks();
  if (!in.atEnd() && !readZone(in, clock)) return false;
  return true;
}

TimeReading unreadable() { return {TimeStatus::Unreadable, {}}; }

// The moment, UTC, within the years a document can write.
TimeReading moment(const Date& date, const Clock& clock, const TimeZone& zone) {
  // The local fields are first counted as if they were UTC. A text offset is then subtracted
  // directly; otherwise the zone settles skipped and repeated local times.
  const std::int64_t local = daysFromCivil(date.year, date.month, date.day) * kDay + clock.hour * 3600 +
                             clock.minute * 60 + clock.second;
  const std::int64_t utc = clock.offset ? local - *clock.offset : zone.toUtc(local).utc;
  const std::int64_t first = daysFromCivil(1, 1, 1) * kDay;
  const std::int64_t end = daysFromCivil(10000, 1, 1) * kDay;
  // Checked after conversion, so 0001-01-01T00:30+01:00 falls before the first allowed second and
  // is unreadable, matching the years whenText can write.
  if (utc < first || utc >= end) return unreadable();
  TimeReading reading{TimeStatus::Read, {}};
  reading.instant.seconds = utc;
  reading.instant.nanoseconds = clock.nanoseconds;
  reading.instant.fractionDigits = clock.fractionDigits;
  reading.instant.precision = Precision::Second;
  return reading;
}

TimeReading day(const Date& date, const TimeZone& zone) {
  const std::int64_t days = daysFromCivil(date.year, date.month, date.day);
  TimeReading reading{TimeStatus::Read, {}};
  // No range check is needed here: validDate already kept the year within 1..9999, and its day
  // count fits the 32-bit nanoseconds field.
  reading.instant.seconds = zone.toUtc(days * kDay).utc;
  reading.instant.nanoseconds = static_cast<std::int32_t>(days);
  reading.instant.precision = Precision::Day;
  return reading;
}

}  // namespace

TimeReading readTime(std::string_view cell, DayOrder order, const TimeZone& zone) {
  const std::string_view text = text::trimmed(cell);
  // Blank text gives the default reading, status Empty.
  if (text.empty()) return {};
  Cursor in(text);
  Date date;
  if (!readDate(in, order, date)) return unreadable();
  if (in.atEnd()) return day(date, zone);
  // The date and time are joined by T, t or at least one blank; anything else after the date is
  // unreadable.
  if (!in.take('T') && !in.take('t')) {
    const char blank = in.peek();
    if (!text::isSpaceOrTab(blank)) return unreadable();
    in.skipBlanks();
  }
  Clock clock;
  if (!readClock(in, clock) || !in.atEnd()) return unreadable();
  return moment(date, clock, zone);
}

TimeReading readDateAndClock(std::string_view dateCell, std::string_view clockCell, DayOrder order,
                             const TimeZone& zone) {
  const std::string_view clockText = text::trimmed(clockCell);
  // Without a time cell, the date cell is read by readTime and may hold a whole moment. With one,
  // the date cell must hold a date only.
  if (clockText.empty()) return readTime(dateCell, order, zone);
  const std::string_view dateText = text::trimmed(dateCell);
  if (dateText.empty()) return unreadable();
  Cursor dateIn(dateText);
  Date date;
  if (!readDate(dateIn, order, date) || !dateIn.atEnd()) return unreadable();
  Cursor clockIn(clockText);
  Clock clock;
  if (!readClock(clockIn, clock) || !clockIn.atEnd()) return unreadable();
  return moment(date, clock, zone);
}

std::optional<std::int64_t> readDuration(std::string_view given) {
  std::string_view text = text::trimmed(given);
  if (text.empty()) return std::nullopt;
  std::int64_t total = 0;
  // Each part is a number, optional blanks and a lowercase unit, so "1h30min" is 3600 + 1800 =
  // 5400. Units are case-sensitive and required, so "90" and "1H" give nullopt.
  while (!text.empty()) {
    std::int64_t value = 0;
    std::size_t k = 0;
    for (; k < text.size() && isDigit(text[k]); ++k) {
      // Numbers much above a billion are refused before they are multiplied by as much as 86400.
      if (value > 1'000'000'000) return std::nullopt;
      value = value * 10 + (text[k] - '0');
    }
    if (k == 0) return std::nullopt;
    text.remove_prefix(k);
    text = text::trimmed(text);
    std::size_t unitLength = 0;
    while (unitLength < text.size() && text[unitLength] >= 'a' && text[unitLength] <= 'z') ++unitLength;
    const std::string_view unit = text.substr(0, unitLength);
    std::int64_t seconds = 0;
    if (unit == "s") {
      seconds = 1;
    } else if (unit == "min") {
      seconds = 60;
    } else if (unit == "h") {
      seconds = 3600;
    } else if (unit == "d") {
      seconds = kDay;
    } else {
      return std::nullopt;
    }
    total += value * seconds;
    text = text::trimmed(text.substr(unitLength));
  }
  // A zero total, as in "0s" or "0h0min", gives nullopt.
  if (total <= 0) return std::nullopt;
  return total;
}

}  // namespace datetime
