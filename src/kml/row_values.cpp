#include "kml/row_values.h"

#include <array>
#include <cstring>

#include "kml/colours.h"
#include "kml/measures.h"
#include "kml/plan.h"
#include "table/row_source.h"
#include "text/line_list.h"
#include "text/utf8.h"

namespace kml {

namespace {

// Bytes that keep a text off the fast path: the controls XML 1.0 forbids
// (tab, line feed and carriage return are allowed), the three markup
// characters, and every byte of a character beyond ASCII, which must be
// valid UTF-8 and none of U+FFFE and U+FFFF.
constexpr std::array<bool, 256> specialBytes(bool commas) {
  std::array<bool, 256> special{};
  for (int b = 0; b < 0x20; ++b)
    special[static_cast<std::size_t>(b)] = b != '\t' && b != '\n' && b != '\r';
  special['&'] = special['<'] = special['>'] = true;
  for (int b = 0x80; b < 0x100; ++b) special[static_cast<std::size_t>(b)] = true;
  special[','] = commas;
  return special;
}
constexpr std::array<bool, 256> kSpecial = specialBytes(false);
constexpr std::array<bool, 256> kSpecialOrComma = specialBytes(true);

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isSpecial(unsigned char byte) { return kSpecial[byte]; }

// The length of the character at text[at] when XML holds it as it stands:
// valid UTF-8, and neither U+FFFE nor U+FFFF; 0 otherwise.
std::size_t xmlCharacterLength(std::string_view text, std::size_t at) {
  const std::size_t length = text::decodeUtf8(text, at).length;
  return length == 0 || text::isNoncharacterAt(text, at) ? 0 : length;
}

// Gathers the transformed text on the stack and hands it on in large pieces.
class BufferedSink {
 public:
  explicit BufferedSink(text::LineList& out) : out_(out) {}

  void put(char c) {
    if (used_ == sizeof buffer_) flush();
    buffer_[used_++] = c;
  }
  void put(std::string_view piece) {
    if (used_ + piece.size() > sizeof buffer_) flush();
    std::memcpy(buffer_ + used_, piece.data(), piece.size());
    used_ += piece.size();
  }
  void flush() {
    out_.append(std::string_view(buffer_, used_));
    used_ = 0;
  }

 private:
  text::LineList& out_;
  char buffer_[512];
  std::size_t used_ = 0;
};

// The one place that decides what a text becomes.
void transform(std::string_view text, Commas commas, BufferedSink& sink) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == ',' && commas == Commas::ToPoints) {
      sink.put('.');
    } else if (!isSpecial(byte)) {
      sink.put(c);
    } else if (c == '&') {
      sink.put(std::string_view("&amp;"));
    } else if (c == '<') {
      sink.put(std::string_view("&lt;"));
    } else if (c == '>') {
      sink.put(std::string_view("&gt;"));
    } else if (byte >= 0x80) {
      // A cell may hold any bytes (a file's reader or a paste gave them):
      // each byte that starts no character becomes U+FFFD, so that the
      // document stays UTF-8 whatever the table holds.
      if (const std::size_t length = xmlCharacterLength(text, i)) {
        sink.put(text.substr(i, length));
        i += length - 1;
      } else if (text::isNoncharacterAt(text, i)) {
        i += 2;
      } else {
        sink.put(kReplacement);
      }
    }
    // Any other special byte is a forbidden control character: left out.
  }
}

}  // namespace

void appendText(text::LineList& out, std::string_view text, Commas commas) {
  const auto& special = commas == Commas::ToPoints ? kSpecialOrComma : kSpecial;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!special[byte]) continue;
    // A character beyond ASCII that XML holds keeps the fast path.
    if (const std::size_t length = byte >= 0x80 ? xmlCharacterLength(text, i) : 0; length > 0) {
      i += length - 1;
      continue;
    }
    BufferedSink sink(out);
    transform(text, commas, sink);
    sink.flush();
    return;
  }
  out.append(text);
}

void appendAttribute(text::LineList& out, std::string_view text) {
  BufferedSink sink(out);
  std::size_t clean = 0;  // bytes from here on are copied by transform()
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char* reference = c == '"'    ? "&quot;"
                            : c == '\t' ? "&#9;"
                            : c == '\n' ? "&#10;"
                            : c == '\r' ? "&#13;"
                                        : nullptr;
    if (reference == nullptr) continue;
    transform(text.substr(clean, i - clean), Commas::Keep, sink);
    sink.put(std::string_view(reference));
    clean = i + 1;
  }
  transform(text.substr(clean), Commas::Keep, sink);
  sink.flush();
}

RowValues::RowValues(const table::RowSource& rows, const Options& options, const ColumnRoles& roles,
                     const Plan* plan)
    : rows_(rows),
      roles_(roles),
      numbers_(options.numberFormat == NumberFormat::Comma ? Commas::ToPoints : Commas::Keep),
      colourSource_(options.colourSource),
      colourWords_(options.colourWords),
      oneColourStyle_(generalColourStyle(options.oneColour)),
      plan_(plan) {
  if (plan_ == nullptr) return;
  if (options.balloon == Balloon::AllColumns) measureFields_ = measureFieldNames(options).size();
  for (const std::string& name : plan_->fieldNames()) {
    text::LineList opening;
    opening.append("<Data name=\"");
    appendAttribute(opening, name);
    opening.append("\"><value>");
    dataOpenings_.push_back(opening.text());
  }
}

std::string_view RowValues::latitude(int row) const { return rows_.cell(roles_.latitude, row); }
std::string_view RowValues::longitude(int row) const { return rows_.cell(roles_.longitude, row); }
// Blanks around a height never reach <coordinates>, where a reader would
// take them for a separator.
std::string_view RowValues::altitude(int row) const { return text::trimBlanks(rows_.cell(roles_.altitude, row)); }
std::string_view RowValues::description(int row) const {
  return rows_.cell(roles_.description, row);
}
std::string_view RowValues::colour(int row) const { return rows_.cell(roles_.colour, row); }
std::string_view RowValues::cutText(int row) const { return rows_.cell(0, row); }
std::string_view RowValues::category(int row) const { return rows_.cell(roles_.category, row); }
std::string_view RowValues::folder(int row) const { return rows_.cell(roles_.folder, row); }
std::string_view RowValues::cell(int column, int row) const { return rows_.cell(column, row); }
std::string_view RowValues::time(int row) const { return rows_.cell(roles_.time, row); }
std::string_view RowValues::clock(int row) const { return rows_.cell(roles_.clock, row); }
std::int64_t RowValues::lineNumber(int row) const { return rows_.lineNumber(row); }

std::string_view RowValues::styleReference(StylePlace place, int row) const {
  switch (colourSource_) {
    case ColourSource::OneColour:
      return oneColourStyle_;
    case ColourSource::Category:
      return plan_->categoryStyle(category(row));
    case ColourSource::Column:
      break;
  }
  if (colourWords_ == ColourWords::Extended) return plan_->namedStyle(colour(row), place);
  if (place == StylePlace::Point) return pointColourStyle(colour(row));
  return generalColourStyle(colour(row));
}

}  // namespace kml
