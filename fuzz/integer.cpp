// The integer conversion of the counters and the path cut, against a
// restatement that decides on the digits as text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "reference.h"
#include "table/integer.h"
#include "text/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto expected = reference::parseInteger(text);
  const auto got = table::parseInteger(text);
  FUZZ_CHECK(got == expected);
  try {
    FUZZ_CHECK(table::toInteger(text) == *expected);
  } catch (const text::Error& error) {
    FUZZ_CHECK(!expected);
    // what() ends at a NUL that the text may hold.
    const std::string message = reference::notAnIntegerMessage(text);
    FUZZ_CHECK(message.substr(0, message.find('\0')) == error.what());
  }
  // Whatever converts also converts back from its plain decimal form.
  if (got) FUZZ_CHECK(table::parseInteger(std::to_string(*got)) == got);
  return 0;
}
