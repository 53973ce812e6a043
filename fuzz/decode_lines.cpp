// A file's bytes decoded into lines: byte-order marks, invalid UTF-8, odd
// UTF-16, NUL and the three line breaks, against a plain restatement.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "reference.h"
#include "text/codec.h"
#include "text/error.h"
#include "text/text_file.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The restatement gives no value where it expects the decoder to refuse the bytes, so the two
  // are held to agree both ways: success exactly when it has lines, refusal exactly when it has
  // none.
  const auto expected = reference::decodeLines(bytes);
  try {
    const text::LineList lines = text::decodeLines(bytes);
    FUZZ_CHECK(expected.has_value());
    const auto got = lines.lines();
    FUZZ_CHECK(got.size() == lines.size());
    FUZZ_CHECK(got.size() == expected->size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      FUZZ_CHECK(got[i] == (*expected)[i]);
      // The set is built with an explicit length of 3 so that NUL is in it; a plain literal would
      // end at the NUL and search for CR and LF alone.
      FUZZ_CHECK(got[i].find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
      FUZZ_CHECK(text::isValidUtf8(got[i]));
    }
  } catch (const text::Error& error) {
    // A refusal counts only with this one message.
    FUZZ_CHECK(!expected.has_value());
    FUZZ_CHECK(std::string_view(error.what()) ==
               "No mapping for the Unicode character exists in the target multi-byte code page");
  }
  return 0;
}
