// Dates and times read from any text: whatever reads is written as KML's
// <when> takes it and reads back as the same moment; nothing else reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "datetime/instant.h"
#include "datetime/time_text.h"
#include "datetime/time_zone.h"

namespace {

const datetime::TimeZone& zone(unsigned pick) {
  static const datetime::TimeZone utc;
  static const datetime::TimeZone india = datetime::TimeZone::fixed(19800);
  static const datetime::TimeZone rome =
      datetime::TimeZone::databaseAvailable() ? datetime::TimeZone::named("Europe/Rome") : utc;
  return pick % 3 == 0 ? utc : pick % 3 == 1 ? india : rome;
}

void checkWritten(const datetime::TimeReading& reading) {
  if (reading.status != datetime::TimeStatus::Read) return;
  char buffer[datetime::kWhenRoom];
  const std::string_view when = datetime::whenText(reading.instant, buffer);
  FUZZ_CHECK(!when.empty());
  for (char c : when) FUZZ_CHECK((c >= '0' && c <= '9') || c == '-' || c == 'T' || c == ':' || c == '.' || c == 'Z');
  // Read back in another zone: a time written with "Z" is the same moment,
  // a day the same day.
  const datetime::TimeReading again = datetime::readTime(when, datetime::DayOrder::DayFirst, zone(1));
  FUZZ_CHECK(again.status == datetime::TimeStatus::Read);
  FUZZ_CHECK(again.instant.precision == reading.instant.precision);
  FUZZ_CHECK(again.instant.nanoseconds == reading.instant.nanoseconds);
  FUZZ_CHECK(again.instant.fractionDigits == reading.instant.fractionDigits);
  if (reading.instant.precision == datetime::Precision::Second) {
    FUZZ_CHECK(again.instant.seconds == reading.instant.seconds);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned flags = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto order = flags & 1 ? datetime::DayOrder::MonthFirst : datetime::DayOrder::DayFirst;
  checkWritten(datetime::readTime(text, order, zone(flags >> 1)));
  // The same text split in two, as a date cell and a time cell.
  const std::size_t cut = text.empty() ? 0 : (flags >> 3) % (text.size() + 1);
  checkWritten(datetime::readDateAndClock(text.substr(0, cut), text.substr(cut), order, zone(flags >> 1)));
  if (const auto seconds = datetime::readDuration(text)) FUZZ_CHECK(*seconds > 0);
  return 0;
}
