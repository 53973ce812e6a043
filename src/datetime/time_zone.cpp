/*
 * Builds TimeZones that share immutable Rules, and converts between UTC and local seconds. Rules
 * come from a fixed offset; from a TZif file of the zone database, whose transitions and offsets
 * readTzif reads together with a POSIX rule for later years; from a POSIX TZ string; or, on
 * Windows, from the C library. Rules::offsetAt maps a UTC second to its offset. TimeZone::toUtc
 * inverts it: it takes a fast path when steadyAround sees no clock change nearby, and otherwise
 * tests candidate offsets to mark the local time Unique, Repeated or Skipped. zoneNames lists
 * database names.
 */
#include "datetime/time_zone.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <utility>

#include "datetime/instant.h"
#include "text/ascii.h"
#include "text/error.h"

#ifndef _WIN32
#include <filesystem>
#endif

namespace datetime {

namespace {

constexpr std::int64_t kDay = 86400;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A date of a POSIX TZ rule: "Mm.w.d" (day d of week w of month m, w = 5
// the last), "Jn" (1..365, 29 February never counted) or "n" (0..365).
struct RuleDate {
  enum class Kind { MonthWeekDay, Julian1, Julian0 } kind = Kind::MonthWeekDay;
  int month = 0;
  int week = 0;
  int weekday = 0;
  // number serves the two Julian kinds only; month, week and weekday serve MonthWeekDay.
  int number = 0;
  std::int64_t time = 7200;  // local seconds after the day's midnight

  // Days from 1970-01-01 of this date in `year`.
  std::int64_t dayIn(int year) const {
    const std::int64_t first = daysFromCivil(year, 1, 1);
    switch (kind) {
      case Kind::Julian1:
        // 29 February is never counted: in a leap year every Jn from 60 on moves one day later, so
        // J60 in 2024 is first + 60, which is 1 March.
        return first + number - 1 + (isLeapYear(year) && number >= 60 ? 1 : 0);
      case Kind::Julian0:
        return first + number;
      case Kind::MonthWeekDay:
        break;
    }
    const std::int64_t monthStart = daysFromCivil(year, month, 1);
    // Weekday number with 0 for Sunday, kept nonnegative for days before 1970.
    const int startWeekday = static_cast<int>(((monthStart + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
    // The first such weekday of the month, plus whole weeks, stepped back a week while past the
    // month's end, so week 5 means the last. Example M3.5.0 in 2024: 1 March is a Friday (5), the
    // first Sunday is day 3, and 3 + 28 = 31 fits, giving 31 March.
    int day = 1 + (weekday - startWeekday + 7) % 7 + (week - 1) * 7;
    while (day > daysInMonth(year, month)) day -= 7;
    return monthStart + day - 1;
  }
};

// The rule of a POSIX TZ string ("CET-1CEST,M3.5.0,M10.5.0/3"): what
// tzdata's files give for the years after their last transition.
struct PosixRule {
  int standardOffset = 0;  // east of UTC
  bool daylight = false;
  int daylightOffset = 0;
  RuleDate start;
  RuleDate end;

  int offsetAt(std::int64_t utc) const {
    if (!daylight) return standardOffset;
    // The rule's year comes from standard local time, with floor division for moments before 1970.
    const int year = civilFromDays((utc + standardOffset) / kDay - ((utc + standardOffset) % kDay < 0)).year;
    // Start is read on standard time, end on daylight time.
    const std::int64_t begins = start.dayIn(year) * kDay + start.time - standardOffset;
    const std::int64_t ends = end.dayIn(year) * kDay + end.time - daylightOffset;
    // When begins is not before ends, daylight time runs across the new year. Example CET-1CEST in
    // 2024: 31 March 02:00 at +1 begins at 01:00 UTC, and 27 October 03:00 at +2 ends at 01:00
    // UTC.
    const bool inDaylight = begins < ends ? utc >= begins && utc < ends : utc < ends || utc >= begins;
    return inDaylight ? daylightOffset : standardOffset;
  }
};

class PosixParser {
 public:
  explicit PosixParser(std::string_view text) : text_(text) {}

  // The whole text must be consumed. POSIX offsets count west of UTC, hence the negation: "CET-1"
  // gives -3600 from clock and a standardOffset of 3600. A daylight name without its own offset is
  // one hour ahead of standard.
  std::optional<PosixRule> parse() {
    PosixRule rule;
    if (!name()) return std::nullopt;
    const std::optional<std::int64_t> standard = clock(true);
    if (!standard) return std::nullopt;
    rule.standardOffset = static_cast<int>(-*standard);
    if (at_ == text_.size()) return rule;
    if (!name()) return std::nullopt;
    rule.daylight = true;
    rule.daylightOffset = rule.standardOffset + 3600;
    if (at_ < text_.size() && text_[at_] != ',') {
      const std::optional<std::int64_t> daylight = clock(true);
      if (!daylight) return std::nullopt;
      rule.daylightOffset = static_cast<int>(-*daylight);
    }
    if (at_ == text_.size()) {
      // No dates: the United States' rule, as the C libraries take it.
      rule.start = {RuleDate::Kind::MonthWeekDay, 3, 2, 0, 0, 7200};
      rule.end = {RuleDate::Kind::MonthWeekDay, 11, 1, 0, 0, 7200};
      return rule;
    }
    if (!take(',') || !date(rule.start) || !take(',') || !date(rule.end) || at_ != text_.size()) return std::nullopt;
    return rule;
  }

 private:
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  std::optional<int> number(int maxDigits) {
    int value = 0;
    int count = 0;
    while (at_ < text_.size() && count < maxDigits && isDigit(text_[at_])) {
      value = value * 10 + (text_[at_++] - '0');
      ++count;
    }
    if (count == 0) return std::nullopt;
    return value;
  }

  // A quoted name such as "<+03>" needs three characters inside and may hold signs and digits; an
  // unquoted one needs three or more letters.
  bool name() {
    if (take('<')) {
      const std::size_t close = text_.find('>', at_);
      if (close == std::string_view::npos || close - at_ < 3) return false;
      at_ = close + 1;
      return true;
    }
    const std::size_t begin = at_;
    while (at_ < text_.size() && isLetter(text_[at_])) ++at_;
    return at_ - begin >= 3;
  }

  // [+-]hh[:mm[:ss]], as seconds; an offset's sign is west of UTC.
  std::optional<std::int64_t> clock(bool signAllowed) {
    int sign = 1;
    if (signAllowed && take('-')) {
      sign = -1;
    } else if (signAllowed) {
      take('+');
    }
    const std::optional<int> hours = number(3);
    // Hours up to 167 let a rule's time fall on a later day. The sign applies to hours, minutes
    // and seconds together.
    if (!hours || *hours > 167) return std::nullopt;
    std::int64_t seconds = std::int64_t{*hours} * 3600;
    if (take(':')) {
      const std::optional<int> minutes = number(2);
      if (!minutes || *minutes > 59) return std::nullopt;
      seconds += *minutes * 60;
      if (take(':')) {
        const std::optional<int> rest = number(2);
        if (!rest || *rest > 59) return std::nullopt;
        seconds += *rest;
      }
    }
    return sign * seconds;
  }

  // The M form needs month 1..12, week 1..5 and weekday 0..6, joined by dots. Jn takes 1..365 and
  // a plain n takes 0..365. An optional "/time", which may be negative, replaces the default
  // 02:00.
  bool date(RuleDate& date) {
    if (take('M')) {
      date.kind = RuleDate::Kind::MonthWeekDay;
      const std::optional<int> month = number(2);
      if (!month || *month < 1 || *month > 12 || !take('.')) return false;
      const std::optional<int> week = number(1);
      if (!week || *week < 1 || *week > 5 || !take('.')) return false;
      const std::optional<int> weekday = number(1);
      if (!weekday || *weekday > 6) return false;
      date.month = *month;
      date.week = *week;
      date.weekday = *weekday;
    } else {
      const bool julian1 = take('J');
      const std::optional<int> n = number(3);
      if (!n || *n > 365 || (julian1 && *n < 1)) return false;
      date.kind = julian1 ? RuleDate::Kind::Julian1 : RuleDate::Kind::Julian0;
      date.number = *n;
    }
    if (take('/')) {
      const std::optional<std::int64_t> time = clock(true);
      if (!time) return false;
      date.time = *time;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Big-endian integers of a TZif file.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  // Reads do no checks of their own, so each one must follow a has() call covering its size.
  bool has(std::size_t n) const { return data_.size() - at_ >= n; }
  void skip(std::size_t n) { at_ += n; }
  std::int64_t integer(int size) {
    std::uint64_t value = 0;
    for (int k = 0; k < size; ++k) value = value << 8 | static_cast<unsigned char>(data_[at_++]);
    // 4-byte values are sign-extended through int32; 8-byte values are read as two's complement.
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    return static_cast<std::int64_t>(value);
  }
  unsigned char byte() { return static_cast<unsigned char>(data_[at_++]); }
  std::string_view rest() const { return data_.substr(at_); }

 private:
  std::string_view data_;
  std::size_t at_ = 0;
};

}  // namespace

struct TimeZone::Rules {
  std::vector<std::int64_t> transitions;  // UTC, rising
  std::vector<std::int32_t> offsets;      // in force from each transition on
  std::int32_t initialOffset = 0;         // before the first
  std::optional<PosixRule> later;         // after the last, or always without transitions
  bool cLibrary = false;                  // the C library's local time (Windows)

  int offsetAt(std::int64_t utc) const;
  // Whether the offset at `utc` holds for at least `margin` seconds either
  // side of it.
  bool steadyAround(std::int64_t utc, std::int64_t margin) const;
};

namespace {

using Rules = TimeZone::Rules;

// RFC 8536: version 1 data with 32-bit times, then from version 2 the same
// again with 64-bit times and a POSIX TZ string for later years. Windows
// builds have no zone files to give it, but still compile it.
[[maybe_unused]] std::optional<Rules> readTzif(std::string_view data) {
  Bytes in(data);
  // A header is 44 bytes: "TZif", a version byte, reserved bytes up to offset 20, then six 4-byte
  // counts.
  if (!in.has(44) || data.substr(0, 4) != "TZif") return std::nullopt;
  const char version = data[4];
  auto block = [&](int timeSize, Rules& rules) -> bool {
    if (!in.has(44) || in.rest().substr(0, 4) != "TZif") return false;
    in.skip(20);
    std::int64_t counts[6];
    for (std::int64_t& count : counts) count = in.integer(4);
    const auto [utcCount, standardCount, leapCount, timeCount, typeCount, charCount] = counts;
    // The bound on each count keeps the size sum below from overflowing.
    for (std::int64_t count : counts) {
      if (count < 0 || count > 100000) return false;
    }
    if (typeCount < 1) return false;
    // Every section is covered before any of it is read: transition times and their type indexes,
    // 6-byte types, abbreviation characters, leap records and both indicator arrays.
    const auto needed = static_cast<std::size_t>(timeCount * timeSize + timeCount + typeCount * 6 + charCount +
                                                 leapCount * (timeSize + 4) + standardCount + utcCount);
    if (!in.has(needed)) return false;
    rules.transitions.resize(static_cast<std::size_t>(timeCount));
    for (std::int64_t& at : rules.transitions) at = in.integer(timeSize);
    std::vector<unsigned char> typeOf(static_cast<std::size_t>(timeCount));
    for (unsigned char& type : typeOf) type = in.byte();
    std::vector<std::int32_t> typeOffsets(static_cast<std::size_t>(typeCount));
    for (std::int32_t& offset : typeOffsets) {
      offset = static_cast<std::int32_t>(in.integer(4));
      // Only the offset of each type is kept; its daylight flag and abbreviation index are
      // skipped.
      in.skip(2);
      if (offset < -26 * 3600 || offset > 26 * 3600) return false;
    }
    in.skip(static_cast<std::size_t>(charCount + leapCount * (timeSize + 4) + standardCount + utcCount));
    rules.offsets.clear();
    for (unsigned char type : typeOf) {
      if (type >= typeOffsets.size()) return false;
      rules.offsets.push_back(typeOffsets[type]);
    }
    if (!std::is_sorted(rules.transitions.begin(), rules.transitions.end())) return false;
    // Type 0 gives the offset before the first transition.
    rules.initialOffset = typeOffsets[0];
    return true;
  };
  Rules rules;
  // The version 1 block is always read, because its end is where the version 2 block starts; a
  // version 2 block then replaces it.
  if (!block(4, rules)) return std::nullopt;
  if (version >= '2') {
    Rules wide;
    if (!block(8, wide)) return std::nullopt;
    rules = std::move(wide);
    std::string_view footer = in.rest();
    // The footer sits between newlines; without a closing newline it runs to the end. An empty or
    // unparsable footer leaves later empty, so the last transition's offset holds from then on.
    if (footer.size() >= 2 && footer.front() == '\n') {
      footer = footer.substr(1, footer.find('\n', 1) - 1);
      if (!footer.empty()) rules.later = PosixParser(footer).parse();
    }
  }
  return rules;
}

// "+02:00", "-0530", "+2", "+02": seconds east of UTC.
std::optional<int> readOffset(std::string_view text) {
  // With a colon the minutes need exactly two digits; four bare digits split into hours and
  // minutes; otherwise only hours. "+0530" gives 19800 and "+2" gives 7200, while "+123" and
  // anything over 18 hours is refused.
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const int sign = text[0] == '-' ? -1 : 1;
  text.remove_prefix(1);
  auto twoDigits = [](std::string_view d) -> std::optional<int> {
    if (d.empty() || d.size() > 2 || !std::all_of(d.begin(), d.end(), isDigit)) return std::nullopt;
    return std::atoi(std::string(d).c_str());
  };
  std::optional<int> hours;
  std::optional<int> minutes = 0;
  if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
    hours = twoDigits(text.substr(0, colon));
    minutes = text.size() - colon - 1 == 2 ? twoDigits(text.substr(colon + 1)) : std::nullopt;
  } else if (text.size() == 4) {
    hours = twoDigits(text.substr(0, 2));
    minutes = twoDigits(text.substr(2));
  } else {
    hours = twoDigits(text);
  }
  if (!hours || !minutes || *hours > 18 || *minutes > 59) return std::nullopt;
  return sign * (*hours * 3600 + *minutes * 60);
}

std::string fixedName(int offset) {
  if (offset == 0) return "UTC";
  // Example 19800: 330 minutes, written "+05:30"; -3600 gives "-01:00".
  const int minutes = (offset < 0 ? -offset : offset) / 60;
  char text[8] = {offset < 0 ? '-' : '+', static_cast<char>('0' + minutes / 600), static_cast<char>('0' + minutes / 60 % 10),
                  ':', static_cast<char>('0' + minutes % 60 / 10), static_cast<char>('0' + minutes % 10)};
  return std::string(text, 6);
}

#ifndef _WIN32

std::string databaseFolder() {
  // TZDIR, when set and not empty, replaces the usual folder.
  const char* folder = std::getenv("TZDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
}

std::optional<std::string> readSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  // A short last read fails the stream but still has bytes counted by gcount, so they are appended
  // too.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > (std::size_t{1} << 20)) return std::nullopt;  // no zone is that large
  }
  return bytes;
}

// A database name: letters, digits and "/_-+", no way out of the folder.
bool isZoneName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return isLetter(c) || isDigit(c) || c == '/' || c == '_' || c == '-' || c == '+';
  });
}

std::optional<Rules> readZoneFile(const std::string& path) {
  const std::optional<std::string> bytes = readSmallFile(path);
  if (!bytes) return std::nullopt;
  return readTzif(*bytes);
}

#endif

}  // namespace

int TimeZone::Rules::offsetAt(std::int64_t utc) const {
#ifdef _WIN32
  // The offset is the local calendar time, counted as seconds, minus the UTC second; a failed
  // conversion counts as UTC.
  if (cLibrary) {
    std::tm local{};
    const __time64_t moment = utc;
    if (_localtime64_s(&local, &moment) != 0) return 0;
    const std::int64_t seconds = daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kDay +
                                 local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<int>(seconds - utc);
  }
#endif
  // At or after the last transition, or when there are none, the POSIX rule decides if there is
  // one.
  if (transitions.empty() || utc >= transitions.back()) {
    if (later) return later->offsetAt(utc);
    return transitions.empty() ? initialOffset : offsets.back();
  }
  // upper_bound finds the first transition after utc, so a transition exactly at utc is already in
  // force.
  const auto after = std::upper_bound(transitions.begin(), transitions.end(), utc);
  if (after == transitions.begin()) return initialOffset;
  return offsets[static_cast<std::size_t>(after - transitions.begin() - 1)];
}

bool TimeZone::Rules::steadyAround(std::int64_t utc, std::int64_t margin) const {
  // The C library and the POSIX rule's years have no transition list to inspect, so they report no
  // steadiness and toUtc searches fully. With no transitions, only a rule with no daylight time is
  // steady.
  if (cLibrary) return false;
  if (transitions.empty()) return !later || !later->daylight;
  if (later && utc + margin >= transitions.back()) return false;  // the rule's years
  const auto after = std::upper_bound(transitions.begin(), transitions.end(), utc);
  // The previous change must lie margin or more before utc; the next must lie strictly more than
  // margin after it.
  const bool clearBefore = after == transitions.begin() || utc - *(after - 1) >= margin;
  const bool clearAfter = after == transitions.end() || *after - utc > margin;
  return clearBefore && clearAfter;
}

// Empty Rules have no transitions and no rule, and initial offset 0: UTC at every moment.
TimeZone::TimeZone() : TimeZone(std::make_shared<Rules>(), "UTC") {}

TimeZone::TimeZone(std::shared_ptr<const Rules> rules, std::string name)
    : rules_(std::move(rules)), name_(std::move(name)) {}

TimeZone TimeZone::fixed(int offsetSeconds) {
  auto rules = std::make_shared<Rules>();
  rules->initialOffset = offsetSeconds;
  return TimeZone(std::move(rules), fixedName(offsetSeconds));
}

bool TimeZone::databaseAvailable() {
#ifdef _WIN32
  return false;
#else
  return true;
#endif
}

TimeZone TimeZone::named(std::string_view given) {
  const std::string_view name = text::trimmed(given);
  for (std::string_view utc : {"UTC", "Z", "GMT", "Etc/UTC"}) {
    if (text::equalsIgnoringAsciiCase(name, utc)) return TimeZone();
  }
  std::string_view offsetText = name;
  for (std::string_view prefix : {"UTC", "GMT"}) {
    // Strips a UTC or GMT prefix in any case, so "UTC+02:00" and "gmt-5" are read as offsets.
    // Anything else still goes to the database by its full name.
    if (name.size() > prefix.size() && text::equalsIgnoringAsciiCase(name.substr(0, prefix.size()), prefix)) {
      offsetText = name.substr(prefix.size());
    }
  }
  if (const std::optional<int> offset = readOffset(offsetText)) return fixed(*offset);
#ifndef _WIN32
  if (isZoneName(name)) {
    if (std::optional<Rules> rules = readZoneFile(databaseFolder() + "/" + std::string(name))) {
      return TimeZone(std::make_shared<Rules>(std::move(*rules)), std::string(name));
    }
  }
  throw text::Error(text::msg("datetime",
                              "Fuso orario sconosciuto \"%1\": indica un nome del database dei fusi orari come "
                              "Europe/Rome, UTC, o uno scarto come +01:00")
                        .arg(name));
#else
  throw text::Error(text::msg("datetime",
                              "Il fuso orario \"%1\" richiede un database dei fusi orari, che questa versione non "
                              "legge: indica UTC o uno scarto come +01:00")
                        .arg(name));
#endif
}

TimeZone TimeZone::system() {
#ifdef _WIN32
  auto rules = std::make_shared<Rules>();
  rules->cLibrary = true;
  return TimeZone(std::move(rules), "");
#else
  // An empty TZ means UTC and a leading ':' is dropped. An absolute path or a database name is
  // read as a TZif file. Failing that, the value is parsed as a POSIX string such as
  // "CET-1CEST,M3.5.0,M10.5.0/3", and failing that too, the zone is UTC.
  if (const char* tz = std::getenv("TZ"); tz != nullptr) {
    std::string_view value = tz;
    if (value.empty()) return TimeZone();
    if (value.front() == ':') value.remove_prefix(1);
    const std::string path = value.front() == '/' ? std::string(value) : databaseFolder() + "/" + std::string(value);
    if (value.front() == '/' || isZoneName(value)) {
      if (std::optional<Rules> rules = readZoneFile(path)) {
        return TimeZone(std::make_shared<Rules>(std::move(*rules)), std::string(value));
      }
    }
    if (std::optional<PosixRule> rule = PosixParser(value).parse()) {
      auto rules = std::make_shared<Rules>();
      rules->later = *rule;
      return TimeZone(std::move(rules), std::string(value));
    }
    return TimeZone();
  }
  std::optional<Rules> rules = readZoneFile("/etc/localtime");
  if (!rules) return TimeZone();
  // Debian's /etc/localtime links to the zone's file: its name follows "zoneinfo/".
  std::string name;
  std::error_code error;
  // The error code keeps a plain file from throwing; the name then stays empty.
  const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
  if (const std::size_t at = target.find("zoneinfo/"); !error && at != std::string::npos) name = target.substr(at + 9);
  return TimeZone(std::make_shared<Rules>(std::move(*rules)), name);
#endif
}

int TimeZone::offsetAt(std::int64_t utc) const { return rules_->offsetAt(utc); }

LocalTime TimeZone::toUtc(std::int64_t local) const {
  // Most times lie far from any change of the clock: one offset, found once.
  // Offsets differ by 52 hours at most, so no other can apply 3 days away.
  const int guess = offsetAt(local);
  // offsetAt(local) treats the local seconds as UTC, which is close enough to find the offset when
  // no change lies within three days.
  if (rules_->steadyAround(local - guess, 3 * kDay)) return {local - guess, LocalTimeKind::Unique};
  // The offsets that can apply: those in force two days either side, which
  // takes in any change of the clock near the local time.
  const int candidates[3] = {offsetAt(local - 2 * kDay), offsetAt(local), offsetAt(local + 2 * kDay)};
  std::optional<std::int64_t> earliest;
  int count = 0;
  int largest = candidates[0];
  for (int k = 0; k < 3; ++k) {
    largest = std::max(largest, candidates[k]);
    // Equal candidates are tried once.
    if ((k > 0 && candidates[k] == candidates[0]) || (k > 1 && candidates[k] == candidates[1])) continue;
    const std::int64_t utc = local - candidates[k];
    // A candidate applies only if the UTC second it gives really has that offset. Example: 02:30
    // local on 27 October 2024 in Europe/Rome. The candidates are 7200 and 3600, giving 00:30 UTC
    // (still +2) and 01:30 UTC (already +1). Both apply, so the result is Repeated, at the earlier
    // 00:30 UTC.
    if (offsetAt(utc) != candidates[k]) continue;
    ++count;
    if (!earliest || utc < *earliest) earliest = utc;
  }
  // Example: 02:30 local on 31 March 2024 in Europe/Rome. 3600 gives 01:30 UTC, which is already
  // +2, and 7200 gives 00:30 UTC, which is still +1, so neither applies. The offset at 02:30 -
  // 7200 is 3600, giving 01:30 UTC, which is 03:30 local.
  if (!earliest) {
    // Skipped: read with the offset before the change.
    return {local - offsetAt(local - largest), LocalTimeKind::Skipped};
  }
  return {*earliest, count > 1 ? LocalTimeKind::Repeated : LocalTimeKind::Unique};
}

std::vector<std::string> zoneNames() {
  std::vector<std::string> names;
#ifndef _WIN32
  // Takes the third TAB-separated field of each line that is not a comment. The names are then
  // sorted, duplicates dropped and UTC put first; on Windows, UTC is the only entry.
  if (const std::optional<std::string> table = readSmallFile(databaseFolder() + "/zone1970.tab")) {
    std::string_view rest = *table;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      if (line.empty() || line.front() == '#') continue;
      // Code(s), coordinates, name, comment: TAB-separated.
      const std::size_t first = line.find('\t');
      const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
      if (second == std::string_view::npos) continue;
      const std::string_view name = line.substr(second + 1, line.find('\t', second + 1) - second - 1);
      if (isZoneName(name)) names.emplace_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
#endif
  names.insert(names.begin(), "UTC");
  return names;
}

}  // namespace datetime
