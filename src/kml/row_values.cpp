#include "kml/row_values.h"

#include <array>
#include <cstring>

#include "kml/byte_counter.h"
#include "table/line_list.h"
#include "table/table.h"

namespace kml {

namespace {

constexpr std::string_view kViolet = "<styleUrl>#msn_wht-Viola</styleUrl>";
constexpr std::string_view kYellow = "<styleUrl>#msn_wht-Giallo</styleUrl>";
constexpr std::string_view kOrange = "<styleUrl>#msn_wht-Arancione</styleUrl>";
constexpr std::string_view kRed = "<styleUrl>#msn_wht-Rosso</styleUrl>";
constexpr std::string_view kBlue = "<styleUrl>#msn_wht-Blu</styleUrl>";
constexpr std::string_view kGreen = "<styleUrl>#m_ylw-Verde</styleUrl>";

// Length of the UTF-8 character at i, or 1 for a byte that starts none.
std::size_t characterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 1;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 1 || i + length > text.size()) return 1;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < low || second > high) return 1;
  for (std::size_t k = 2; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

// Bytes that keep a text off the fast path: the controls XML 1.0 forbids
// (tab, line feed and carriage return are allowed), the three markup
// characters, and 0xEF, which starts U+FFFE and U+FFFF.
constexpr std::array<bool, 256> specialBytes(bool commas) {
  std::array<bool, 256> special{};
  for (int b = 0; b < 0x20; ++b)
    special[static_cast<std::size_t>(b)] = b != '\t' && b != '\n' && b != '\r';
  special['&'] = special['<'] = special['>'] = true;
  special[0xEF] = true;
  special[','] = commas;
  return special;
}
constexpr std::array<bool, 256> kSpecial = specialBytes(false);
constexpr std::array<bool, 256> kSpecialOrComma = specialBytes(true);

bool isSpecial(unsigned char byte) { return kSpecial[byte]; }

bool isNoncharacterAt(std::string_view text, std::size_t i) {
  return i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
         (static_cast<unsigned char>(text[i + 2]) == 0xBE ||
          static_cast<unsigned char>(text[i + 2]) == 0xBF);
}

// The one place that decides what a text becomes; Sink takes bytes and pieces.
template <class Sink>
void transform(std::string_view text, Commas commas, Sink& sink) {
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
    } else if (byte == 0xEF) {
      if (isNoncharacterAt(text, i)) {
        i += 2;
      } else {
        sink.put(c);
      }
    }
    // Any other special byte is a forbidden control character: left out.
  }
}

// Gathers the transformed text on the stack and hands it on in large pieces.
class BufferedSink {
 public:
  explicit BufferedSink(table::LineList& out) : out_(out) {}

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
  table::LineList& out_;
  char buffer_[512];
  std::size_t used_ = 0;
};

class CountingSink {
 public:
  void put(char) { ++bytes_; }
  void put(std::string_view piece) { bytes_ += piece.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

}  // namespace

std::string cambiaCarattere(std::string_view stringa, std::string_view carattereAttuale,
                            std::string_view carattereNuovo) {
  const bool oneCharacter =
      !carattereAttuale.empty() && characterLength(carattereAttuale, 0) == carattereAttuale.size();
  std::string result;
  result.reserve(stringa.size());
  for (std::size_t i = 0; i < stringa.size();) {
    const std::size_t length = characterLength(stringa, i);
    const std::string_view character = stringa.substr(i, length);
    if (oneCharacter && character == carattereAttuale) {
      result.append(carattereNuovo);
    } else {
      result.append(character);
    }
    i += length;
  }
  return result;
}

std::string normalise(std::string_view text, NumberFormat format) {
  if (format == NumberFormat::Point) return std::string(text);
  return cambiaCarattere(text, ",", ".");
}

void appendText(table::LineList& out, std::string_view text, Commas commas) {
  const auto& special = commas == Commas::ToPoints ? kSpecialOrComma : kSpecial;
  for (char c : text) {
    if (special[static_cast<unsigned char>(c)]) {
      BufferedSink sink(out);
      transform(text, commas, sink);
      sink.flush();
      return;
    }
  }
  out.append(text);
}

void appendText(ByteCounter& out, std::string_view text, Commas commas) {
  for (char c : text) {
    if (isSpecial(static_cast<unsigned char>(c))) {
      CountingSink sink;
      transform(text, commas, sink);
      out.addBytes(sink.bytes());
      return;
    }
  }
  out.addBytes(text.size());  // the comma replacement keeps the length
}

std::string_view generalColourStyle(std::string_view word) {
  if (word == "viola") return kViolet;
  if (word == "giallo") return kYellow;
  if (word == "arancione") return kOrange;
  if (word == "rosso") return kRed;
  if (word == "blu") return kBlue;
  return kGreen;
}

std::string_view pointColourStyle(std::string_view word) {
  if (word == "verde") return kGreen;
  if (word == "giallo") return kYellow;
  if (word == "arancione") return kOrange;
  if (word == "rosso") return kRed;
  if (word == "blu") return kBlue;
  return kViolet;
}

RowValues::RowValues(const table::Table& table, const Options& options, const ColumnRoles& roles)
    : table_(table),
      roles_(roles),
      numbers_(options.numberFormat == NumberFormat::Comma ? Commas::ToPoints : Commas::Keep),
      colourSource_(options.colourSource),
      oneColourStyle_(generalColourStyle(options.oneColour)) {}

std::string_view RowValues::latitude(int row) const { return table_.cell(roles_.latitude, row); }
std::string_view RowValues::longitude(int row) const { return table_.cell(roles_.longitude, row); }
std::string_view RowValues::altitude(int row) const { return table_.cell(roles_.altitude, row); }
std::string_view RowValues::description(int row) const {
  return table_.cell(roles_.description, row);
}
std::string_view RowValues::colour(int row) const { return table_.cell(roles_.colour, row); }
std::string_view RowValues::cutText(int row) const { return table_.cell(0, row); }

std::string_view RowValues::styleReference(StylePlace place, int row) const {
  if (colourSource_ == ColourSource::OneColour) return oneColourStyle_;
  if (place == StylePlace::Point) return pointColourStyle(colour(row));
  return generalColourStyle(colour(row));
}

}  // namespace kml
