// The field split for each delimiter: the first byte picks the delimiter,
// the rest is the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "reference.h"
#include "table/field_split.h"

namespace {

bool isBlank(char c) { return c >= 1 && c <= 32; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const table::Delimiter delimiters[] = {table::Delimiter::Tab, table::Delimiter::Semicolon,
                                         table::Delimiter::Comma, table::Delimiter::Whitespace};
  const table::Delimiter delimiter = delimiters[data[0] % 4];
  const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);

  // Fields taken one by one, each copied before the next call.
  std::vector<std::string> fields;
  table::FieldSplitter splitter(line, delimiter);
  while (auto field = splitter.next()) {
    FUZZ_CHECK(fields.size() <= line.size() + 1);
    fields.emplace_back(*field);
  }
  FUZZ_CHECK(!splitter.next());
  FUZZ_CHECK(fields == table::splitFields(line, delimiter));
  FUZZ_CHECK(table::isBlankLine(line, delimiter) == fields.empty());

  if (delimiter == table::Delimiter::Whitespace) {
    bool ascii = true;
    for (char c : line) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) FUZZ_CHECK(fields == reference::splitWhitespaceAscii(line));
    // Without quotes no field is empty or holds a blank.
    if (line.find('"') == std::string_view::npos) {
      for (const std::string& field : fields) {
        FUZZ_CHECK(!field.empty());
        for (char c : field) FUZZ_CHECK(!isBlank(c));
      }
    }
  } else {
    const char separator = delimiter == table::Delimiter::Tab ? '\t' : delimiter == table::Delimiter::Comma ? ',' : ';';
    FUZZ_CHECK(fields == reference::splitStrict(line, separator));
    // Without quotes, n delimiters give n + 1 fields on any line not blank.
    if (line.find('"') == std::string_view::npos && !fields.empty()) {
      std::size_t delimiterCount = 0;
      for (char c : line) delimiterCount += c == separator;
      FUZZ_CHECK(fields.size() == delimiterCount + 1);
    }
  }

  // Which delimiter a header line asks for: without quotes, the first of
  // TAB, ';' and ',' it holds; with them, the first held outside quotes.
  const table::Delimiter chosen = table::chooseDelimiter(line);
  const std::string held = line.find('"') == std::string_view::npos
                               ? std::string(line.find('\t') != std::string_view::npos   ? "\t"
                                             : line.find(';') != std::string_view::npos ? ";"
                                             : line.find(',') != std::string_view::npos ? ","
                                                                                        : "")
                               : reference::delimitersOutsideQuotes(line);
  if (!held.empty()) {
    const char first = held[0];
    FUZZ_CHECK(chosen == (first == '\t'  ? table::Delimiter::Tab
                          : first == ';' ? table::Delimiter::Semicolon
                                         : table::Delimiter::Comma));
  } else {
    const bool oneWord = table::splitFields(line, table::Delimiter::Whitespace).size() == 1;
    FUZZ_CHECK(chosen == (oneWord ? table::Delimiter::Semicolon : table::Delimiter::Whitespace));
  }
  return 0;
}
