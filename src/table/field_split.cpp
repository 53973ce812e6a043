/*
 * Splits a line into fields by tab, semicolon, comma or runs of blanks, honouring double quotes,
 * and joins comma records whose quoted field runs over several lines. chooseDelimiter picks the
 * delimiter from a header record; a FieldSplitter then hands out fields one by one as views into
 * the line, or into its rebuilt_ buffer when doubled quotes had to be collapsed, so such a view
 * lasts only until the next quoted field is read. In whitespace mode each character carries its
 * trailing non-spacing marks, so marks after a blank are skipped with it. RecordJoiner follows the
 * comma rules as a state machine across lines.
 */
#include "table/field_split.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "text/utf8.h"

namespace table {

namespace {

constexpr char kQuote = '"';

// Non-spacing marks (general category Mn), as ranges of code points.
// Unassigned code points between two ranges are folded into them.
constexpr std::pair<char32_t, char32_t> kNonSpacingMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0487}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3}, {0x07FD, 0x07FD}, {0x0816, 0x0819},
    {0x081B, 0x0823}, {0x0825, 0x0827}, {0x0829, 0x082D}, {0x0859, 0x085B}, {0x0898, 0x089F},
    {0x08CA, 0x08E1}, {0x08E3, 0x0902}, {0x093A, 0x093A}, {0x093C, 0x093C}, {0x0941, 0x0948},
    {0x094D, 0x094D}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0981}, {0x09BC, 0x09BC},
    {0x09C1, 0x09C4}, {0x09CD, 0x09CD}, {0x09E2, 0x09E3}, {0x09FE, 0x0A02}, {0x0A3C, 0x0A3C},
    {0x0A41, 0x0A51}, {0x0A70, 0x0A71}, {0x0A75, 0x0A75}, {0x0A81, 0x0A82}, {0x0ABC, 0x0ABC},
    {0x0AC1, 0x0AC8}, {0x0ACD, 0x0ACD}, {0x0AE2, 0x0AE3}, {0x0AFA, 0x0B01}, {0x0B3C, 0x0B3C},
    {0x0B3F, 0x0B3F}, {0x0B41, 0x0B44}, {0x0B4D, 0x0B56}, {0x0B62, 0x0B63}, {0x0B82, 0x0B82},
    {0x0BC0, 0x0BC0}, {0x0BCD, 0x0BCD}, {0x0C00, 0x0C00}, {0x0C04, 0x0C04}, {0x0C3C, 0x0C3C},
    {0x0C3E, 0x0C40}, {0x0C46, 0x0C56}, {0x0C62, 0x0C63}, {0x0C81, 0x0C81}, {0x0CBC, 0x0CBC},
    {0x0CBF, 0x0CBF}, {0x0CC6, 0x0CC6}, {0x0CCC, 0x0CCD}, {0x0CE2, 0x0CE3}, {0x0D00, 0x0D01},
    {0x0D3B, 0x0D3C}, {0x0D41, 0x0D44}, {0x0D4D, 0x0D4D}, {0x0D62, 0x0D63}, {0x0D81, 0x0D81},
    {0x0DCA, 0x0DCA}, {0x0DD2, 0x0DD6}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD}, {0x0F18, 0x0F19}, {0x0F35, 0x0F35},
    {0x0F37, 0x0F37}, {0x0F39, 0x0F39}, {0x0F71, 0x0F7E}, {0x0F80, 0x0F84}, {0x0F86, 0x0F87},
    {0x0F8D, 0x0FBC}, {0x0FC6, 0x0FC6}, {0x102D, 0x1030}, {0x1032, 0x1037}, {0x1039, 0x103A},
    {0x103D, 0x103E}, {0x1058, 0x1059}, {0x105E, 0x1060}, {0x1071, 0x1074}, {0x1082, 0x1082},
    {0x1085, 0x1086}, {0x108D, 0x108D}, {0x109D, 0x109D}, {0x135D, 0x135F}, {0x1712, 0x1714},
    {0x1732, 0x1733}, {0x1752, 0x1753}, {0x1772, 0x1773}, {0x17B4, 0x17B5}, {0x17B7, 0x17BD},
    {0x17C6, 0x17C6}, {0x17C9, 0x17D3}, {0x17DD, 0x17DD}, {0x180B, 0x180D}, {0x180F, 0x180F},
    {0x1885, 0x1886}, {0x18A9, 0x18A9}, {0x1920, 0x1922}, {0x1927, 0x1928}, {0x1932, 0x1932},
    {0x1939, 0x193B}, {0x1A17, 0x1A18}, {0x1A1B, 0x1A1B}, {0x1A56, 0x1A56}, {0x1A58, 0x1A60},
    {0x1A62, 0x1A62}, {0x1A65, 0x1A6C}, {0x1A73, 0x1A7F}, {0x1AB0, 0x1ABD}, {0x1ABF, 0x1B03},
    {0x1B34, 0x1B34}, {0x1B36, 0x1B3A}, {0x1B3C, 0x1B3C}, {0x1B42, 0x1B42}, {0x1B6B, 0x1B73},
    {0x1B80, 0x1B81}, {0x1BA2, 0x1BA5}, {0x1BA8, 0x1BA9}, {0x1BAB, 0x1BAD}, {0x1BE6, 0x1BE6},
    {0x1BE8, 0x1BE9}, {0x1BED, 0x1BED}, {0x1BEF, 0x1BF1}, {0x1C2C, 0x1C33}, {0x1C36, 0x1C37},
    {0x1CD0, 0x1CD2}, {0x1CD4, 0x1CE0}, {0x1CE2, 0x1CE8}, {0x1CED, 0x1CED}, {0x1CF4, 0x1CF4},
    {0x1CF8, 0x1CF9}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20DC}, {0x20E1, 0x20E1}, {0x20E5, 0x20F0},
    {0x2CEF, 0x2CF1}, {0x2D7F, 0x2D7F}, {0x2DE0, 0x2DFF}, {0x302A, 0x302D}, {0x3099, 0x309A},
    {0xA66F, 0xA66F}, {0xA674, 0xA67D}, {0xA69E, 0xA69F}, {0xA6F0, 0xA6F1}, {0xA802, 0xA802},
    {0xA806, 0xA806}, {0xA80B, 0xA80B}, {0xA825, 0xA826}, {0xA82C, 0xA82C}, {0xA8C4, 0xA8C5},
    {0xA8E0, 0xA8F1}, {0xA8FF, 0xA8FF}, {0xA926, 0xA92D}, {0xA947, 0xA951}, {0xA980, 0xA982},
    {0xA9B3, 0xA9B3}, {0xA9B6, 0xA9B9}, {0xA9BC, 0xA9BD}, {0xA9E5, 0xA9E5}, {0xAA29, 0xAA2E},
    {0xAA31, 0xAA32}, {0xAA35, 0xAA36}, {0xAA43, 0xAA43}, {0xAA4C, 0xAA4C}, {0xAA7C, 0xAA7C},
    {0xAAB0, 0xAAB0}, {0xAAB2, 0xAAB4}, {0xAAB7, 0xAAB8}, {0xAABE, 0xAABF}, {0xAAC1, 0xAAC1},
    {0xAAEC, 0xAAED}, {0xAAF6, 0xAAF6}, {0xABE5, 0xABE5}, {0xABE8, 0xABE8}, {0xABED, 0xABED},
    {0xFB1E, 0xFB1E}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x101FD, 0x101FD}, {0x102E0, 0x102E0},
    {0x10376, 0x1037A}, {0x10A01, 0x10A0F}, {0x10A38, 0x10A3F}, {0x10AE5, 0x10AE6},
    {0x10D24, 0x10D27}, {0x10EAB, 0x10EAC}, {0x10F46, 0x10F50}, {0x10F82, 0x10F85},
    {0x11001, 0x11001}, {0x11038, 0x11046}, {0x11070, 0x11070}, {0x11073, 0x11074},
    {0x1107F, 0x11081}, {0x110B3, 0x110B6}, {0x110B9, 0x110BA}, {0x110C2, 0x110C2},
    {0x11100, 0x11102}, {0x11127, 0x1112B}, {0x1112D, 0x11134}, {0x11173, 0x11173},
    {0x11180, 0x11181}, {0x111B6, 0x111BE}, {0x111C9, 0x111CC}, {0x111CF, 0x111CF},
    {0x1122F, 0x11231}, {0x11234, 0x11234}, {0x11236, 0x11237}, {0x1123E, 0x1123E},
    {0x112DF, 0x112DF}, {0x112E3, 0x112EA}, {0x11300, 0x11301}, {0x1133B, 0x1133C},
    {0x11340, 0x11340}, {0x11366, 0x11374}, {0x11438, 0x1143F}, {0x11442, 0x11444},
    {0x11446, 0x11446}, {0x1145E, 0x1145E}, {0x114B3, 0x114B8}, {0x114BA, 0x114BA},
    {0x114BF, 0x114C0}, {0x114C2, 0x114C3}, {0x115B2, 0x115B5}, {0x115BC, 0x115BD},
    {0x115BF, 0x115C0}, {0x115DC, 0x115DD}, {0x11633, 0x1163A}, {0x1163D, 0x1163D},
    {0x1163F, 0x11640}, {0x116AB, 0x116AB}, {0x116AD, 0x116AD}, {0x116B0, 0x116B5},
    {0x116B7, 0x116B7}, {0x1171D, 0x1171F}, {0x11722, 0x11725}, {0x11727, 0x1172B},
    {0x1182F, 0x11837}, {0x11839, 0x1183A}, {0x1193B, 0x1193C}, {0x1193E, 0x1193E},
    {0x11943, 0x11943}, {0x119D4, 0x119DB}, {0x119E0, 0x119E0}, {0x11A01, 0x11A0A},
    {0x11A33, 0x11A38}, {0x11A3B, 0x11A3E}, {0x11A47, 0x11A47}, {0x11A51, 0x11A56},
    {0x11A59, 0x11A5B}, {0x11A8A, 0x11A96}, {0x11A98, 0x11A99}, {0x11C30, 0x11C3D},
    {0x11C3F, 0x11C3F}, {0x11C92, 0x11CA7}, {0x11CAA, 0x11CB0}, {0x11CB2, 0x11CB3},
    {0x11CB5, 0x11CB6}, {0x11D31, 0x11D45}, {0x11D47, 0x11D47}, {0x11D90, 0x11D91},
    {0x11D95, 0x11D95}, {0x11D97, 0x11D97}, {0x11EF3, 0x11EF4}, {0x16AF0, 0x16AF4},
    {0x16B30, 0x16B36}, {0x16F4F, 0x16F4F}, {0x16F8F, 0x16F92}, {0x16FE4, 0x16FE4},
    {0x1BC9D, 0x1BC9E}, {0x1CF00, 0x1CF46}, {0x1D167, 0x1D169}, {0x1D17B, 0x1D182},
    {0x1D185, 0x1D18B}, {0x1D1AA, 0x1D1AD}, {0x1D242, 0x1D244}, {0x1DA00, 0x1DA36},
    {0x1DA3B, 0x1DA6C}, {0x1DA75, 0x1DA75}, {0x1DA84, 0x1DA84}, {0x1DA9B, 0x1DAAF},
    {0x1E000, 0x1E02A}, {0x1E130, 0x1E136}, {0x1E2AE, 0x1E2AE}, {0x1E2EC, 0x1E2EF},
    {0x1E8D0, 0x1E8D6}, {0x1E944, 0x1E94A}, {0xE0100, 0xE01EF}
};

// Binary search over ranges sorted and not overlapping: the range before the first one starting
// above code is the only one that can hold it. Example: 0x0301 lands in {0x0300, 0x036F} and is a
// mark; 0x0400 lands there too but lies past its end.
bool isNonSpacingMark(char32_t code) {
  auto after = std::upper_bound(std::begin(kNonSpacingMarks), std::end(kNonSpacingMarks), code,
                                [](char32_t c, const auto& range) { return c < range.first; });
  return after != std::begin(kNonSpacingMarks) && code <= std::prev(after)->second;
}

// The code point at `at` and the bytes it takes. A byte that starts no
// valid character stands for itself, so a broken text still moves on.
std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
  // Length 0 means no valid character here; the single byte is taken as U+FFFD so the walk always
  // advances.
  const text::Utf8Character c = text::decodeUtf8(text, at);
  if (c.length == 0) return {0xFFFD, 1};
  return {c.code, c.length};
}

// Only the end needs trimming: skipBlanks already passed the leading blanks.
std::string_view trimEnd(std::string_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Reports which delimiter characters appear outside quoted parts. A quote opens a quoted part only
// at the start of a field, after a delimiter or only blanks. Example: the line with "a;b" quoted,
// then a comma and c, holds only a comma. An unclosed quote sets open and stops, keeping the
// delimiters seen before it.
HeldDelimiters heldDelimiters(std::string_view text) {
  HeldDelimiters held;
  bool fieldStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\t' || c == ';' || c == ',') {
      (c == '\t' ? held.tab : c == ';' ? held.semicolon : held.comma) = true;
      fieldStart = true;
    } else if (fieldStart && c == kQuote) {
      // A quoted part: to the next quote that is not doubled.
      for (++i;; i += 2) {
        i = text.find(kQuote, i);
        if (i == std::string_view::npos) {
          held.open = true;
          return held;
        }
        if (i + 1 >= text.size() || text[i + 1] != kQuote) break;
      }
      fieldStart = false;
    } else if (!isBlank(c)) {
      fieldStart = false;
    }
  }
  return held;
}

// Tab wins over semicolon, semicolon over comma. With none of them the line is counted in
// blank-separated words: one word gives Semicolon, so the line stays a single field, two or more
// give Whitespace. Example: "lat lon" gives Whitespace, "latitudine" gives Semicolon.
Delimiter chooseDelimiter(std::string_view headerRecord) {
  // Most header lines hold no quote at all.
  const HeldDelimiters held = headerRecord.find(kQuote) == std::string_view::npos
                                  ? HeldDelimiters{headerRecord.find('\t') != std::string_view::npos,
                                                   headerRecord.find(';') != std::string_view::npos,
                                                   headerRecord.find(',') != std::string_view::npos, false}
                                  : heldDelimiters(headerRecord);
  if (held.tab) return Delimiter::Tab;
  if (held.semicolon) return Delimiter::Semicolon;
  if (held.comma) return Delimiter::Comma;
  FieldSplitter words(headerRecord, Delimiter::Whitespace);
  int count = 0;
  while (count < 2 && words.next()) ++count;
  return count == 1 ? Delimiter::Semicolon : Delimiter::Whitespace;
}

FieldSplitter::FieldSplitter(std::string_view line, Delimiter delimiter)
    : line_(line), delimiter_(delimiter), separator_(separatorOf(delimiter)) {
  // Leading blanks are passed now, so a line of blanks only is finished before the first next().
  skipBlanks();
  done_ = pos_ == line_.size();
}

std::optional<std::string_view> FieldSplitter::next() {
  // nullopt once the last field was returned, and on every later call.
  if (done_) return std::nullopt;
  return delimiter_ == Delimiter::Whitespace ? nextWhitespace() : nextStrict();
}

// The character at `at` plus every non-spacing mark right after it.
std::size_t FieldSplitter::characterEnd(std::size_t at) const {
  std::size_t end = at + decodeAt(line_, at).second;
  // Marks are all above U+02FF, so an ASCII byte next means none follows.
  while (end < line_.size() && static_cast<unsigned char>(line_[end]) >= 0x80) {
    auto [code, length] = decodeAt(line_, end);
    if (!isNonSpacingMark(code)) break;
    end += length;
  }
  return end;
}

void FieldSplitter::skipBlanks() {
  if (delimiter_ == Delimiter::Whitespace) {
    while (pos_ < line_.size() && isBlank(line_[pos_])) pos_ = characterEnd(pos_);
  } else {
    while (pos_ < line_.size() && isBlank(line_[pos_]) && line_[pos_] != separator_) ++pos_;
  }
}

std::string_view FieldSplitter::nextStrict() {
  skipBlanks();
  std::string_view field;
  if (pos_ < line_.size() && line_[pos_] == kQuote) {
    field = quotedStrict();
  } else {
    std::size_t end = std::min(line_.find(separator_, pos_), line_.size());
    // Fields end at the separator regardless of quotes inside them; a quote opens a quoted field
    // only as the first non-blank character.
    field = trimEnd(line_.substr(pos_, end - pos_));
    pos_ = end;
  }
  if (pos_ < line_.size()) {
    ++pos_;  // over the delimiter; a field follows it even at the end of the line
  } else {
    // No delimiter ended this field, so it was the last. Example: "a;" gives "a", then an empty
    // field, then nothing.
    done_ = true;
  }
  return field;
}

// Doubled quotes are collapsed by copying into rebuilt_; without any, the field is a view into the
// line. Example: a quoted a, doubled quote, b, then ";x" gives a"b with pos_ left on the
// semicolon.
std::string_view FieldSplitter::quotedStrict() {
  const std::size_t start = pos_ + 1;
  std::size_t from = start;
  bool rebuilt = false;  // rebuilt_ holds the field so far
  rebuilt_.clear();
  for (;;) {
    std::size_t quote = line_.find(kQuote, from);
    if (quote == std::string_view::npos) {
      // No closing quote: the rest of the line, delimiters and all.
      pos_ = line_.size();
      if (!rebuilt) return line_.substr(start);
      rebuilt_.append(line_.substr(from));
      return rebuilt_;
    }
    if (quote + 1 < line_.size() && line_[quote + 1] == kQuote) {
      // Copies up to and including the first quote of the pair and resumes after the second.
      rebuilt_.append(line_.substr(from, quote + 1 - from));
      from = quote + 2;
      rebuilt = true;
      continue;
    }
    // What follows the closing quote up to the delimiter stays in the field.
    std::size_t end = std::min(line_.find(separator_, quote + 1), line_.size());
    // Example: "12" followed by " N" before the delimiter gives the field "12 N".
    std::string_view tail = trimEnd(line_.substr(quote + 1, end - quote - 1));
    pos_ = end;
    // Fast path: no doubled quote and nothing after the closing quote, so no copy is made.
    if (!rebuilt && tail.empty()) return line_.substr(start, quote - start);
    rebuilt_.append(line_.substr(from, quote - from));
    rebuilt_.append(tail);
    return rebuilt_;
  }
}

std::string_view FieldSplitter::nextWhitespace() {
  std::string_view field;
  // pos_ is within the line here: done_ is false and skipBlanks stopped on a non-blank.
  if (line_[pos_] == kQuote) {
    field = quotedWhitespace();
  } else {
    std::size_t start = pos_;
    while (pos_ < line_.size() && !isBlank(line_[pos_])) pos_ = characterEnd(pos_);
    field = line_.substr(start, pos_ - start);
  }
  skipBlanks();
  done_ = pos_ == line_.size();
  return field;
}

// Unlike strict mode, the closing quote ends the field even when text follows it at once: a quoted
// a followed by b gives "a" and then "b". Without a closing quote the field runs to the end of the
// line.
std::string_view FieldSplitter::quotedWhitespace() {
  // The quote takes its marks along, here as anywhere in this mode.
  const std::size_t start = characterEnd(pos_);
  std::size_t from = start;
  bool rebuilt = false;  // rebuilt_ holds the field so far
  rebuilt_.clear();
  for (std::size_t at = start; at < line_.size();) {
    std::size_t after = characterEnd(at);
    if (line_[at] != kQuote) {
      at = after;
      continue;
    }
    if (after < line_.size() && line_[after] == kQuote) {
      rebuilt_.append(line_.substr(from, after - from));
      // after already includes the first quote's marks; the copy stops after them, and the scan
      // resumes past the second quote and its marks.
      at = from = characterEnd(after);
      rebuilt = true;
      continue;
    }
    pos_ = after;
    if (!rebuilt) return line_.substr(start, at - start);
    rebuilt_.append(line_.substr(from, at - from));
    return rebuilt_;
  }
  pos_ = line_.size();
  if (!rebuilt) return line_.substr(start);
  rebuilt_.append(line_.substr(from));
  return rebuilt_;
}

// Each field is copied, so the results outlive the splitter and its rebuilt_ buffer.
std::vector<std::string> splitFields(std::string_view line, Delimiter delimiter) {
  std::vector<std::string> fields;
  FieldSplitter splitter(line, delimiter);
  while (auto field = splitter.next()) fields.emplace_back(*field);
  return fields;
}

// Resets the state for a new record; returns true only when this line leaves a quoted field open,
// and only then keeps the line as the record's start.
bool RecordJoiner::start(std::string_view line) {
  state_ = State::FieldStart;
  lines_ = 1;
  feed(line);
  if (!inQuotes()) return false;
  record_.assign(line);
  firstLineSize_ = line.size();
  return true;
}

// The closing quote must come within the bounds: a line is taken only while
// the record holds fewer lines and bytes than they allow.
RecordJoiner::Step RecordJoiner::add(std::string_view line) {
  // The limits are tested before appending, so the byte count may pass kQuotedRecordBytes by the
  // last line taken.
  if (lines_ >= kQuotedRecordLines || record_.size() >= kQuotedRecordBytes) return Step::TooLong;
  // Lines are joined with "\n"; the newline is not fed, so inside quotes it is field text and
  // changes no state.
  record_ += '\n';
  record_ += line;
  ++lines_;
  feed(line);
  return inQuotes() ? Step::Open : Step::Closed;
}

// As the field split reads a comma-separated record.
void RecordJoiner::feed(std::string_view text) {
  // Comma rules only. A quote opens a quoted field only at field start; QuoteSeen is settled by
  // the next character: another quote is an escaped quote, a comma ends the field, anything else
  // is text after the closing quote.
  for (char c : text) {
    switch (state_) {
      case State::FieldStart:
        if (c == kQuote) {
          state_ = State::Quoted;
        } else if (c != ',' && !isBlank(c)) {
          state_ = State::Unquoted;
        }
        break;
      case State::Unquoted:
      case State::AfterQuote:
        if (c == ',') state_ = State::FieldStart;
        break;
      case State::Quoted:
        if (c == kQuote) state_ = State::QuoteSeen;
        break;
      case State::QuoteSeen:
        state_ = c == kQuote ? State::Quoted : c == ',' ? State::FieldStart : State::AfterQuote;
        break;
    }
  }
}

// At the end of a line: a quote just read closes its field.
bool RecordJoiner::inQuotes() {
  // Nothing on this line can double the quote, so a quote at its end is a closing one. Example: a
  // line ending in an open quoted x stays Quoted; a next line ending in a quote then closes it.
  if (state_ == State::QuoteSeen) state_ = State::AfterQuote;
  return state_ == State::Quoted;
}

// Tab and Whitespace both map to a tab; whitespace splitting never uses the separator.
char separatorOf(Delimiter delimiter) {
  switch (delimiter) {
    case Delimiter::Semicolon:
      return ';';
    case Delimiter::Comma:
      return ',';
    default:
      return '\t';
  }
}

bool isBlankLine(std::string_view line, Delimiter delimiter) {
  // A line is blank only when it yields no field at all; a line holding just a strict separator
  // yields two empty fields and is not blank.
  return !FieldSplitter(line, delimiter).next();
}

}  // namespace table
