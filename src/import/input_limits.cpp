/*
 * Measures XML and JSON as their bytes stream past and checks zip directories, refusing through
 * cannotRead whatever would cost too much before the outside readers get it. XmlMeter is a
 * byte-level state machine that resumes across pieces cut anywhere. It tracks element depth and
 * counts elements of one local name, while passing over comments, CDATA, processing instructions
 * and declarations. JsonMeter tracks the depth of arrays and objects, and separately the bracket
 * depth inside each string. checkArchive adds up the sizes of the parts a reader will use and
 * tests each part loaded whole against the size and packing limits.
 */
#include "import/input_limits.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "import/readers_internal.h"

namespace import {

namespace {

// Bytes of a tag name past the first 64 are not stored, so memory stays bounded whatever the
// name's length.
constexpr std::size_t kMaxName = 64;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Drops a namespace prefix: "kml:Placemark" gives "Placemark", and a name without a colon comes
// back whole.
std::string_view localName(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

XmlMeter::XmlMeter(std::string counted) : counted_(std::move(counted)) {}

// Runs at a start tag's '>'. An empty element such as "<br/>", whose last non-blank byte is '/',
// is still counted but opens no level.
void XmlMeter::startTag() {
  if (!counted_.empty() && localName(name_) == counted_) ++count_;
  if (last_ == '/') return;  // an empty element
  deepest_ = std::max(deepest_, ++depth_);
}

void XmlMeter::feed(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  // Searches only the current piece; nullptr means the piece ends first, and feed returns with its
  // state kept for the next piece.
  const auto find = [&](char c) {
    const void* found = std::memchr(p, c, static_cast<std::size_t>(end - p));
    return found ? static_cast<const char*>(found) : nullptr;
  };
  while (p < end) {
    // Names, attributes and texts in runs: they are most of a document.
    if (state_ == State::Text) {
      // In text only '<' matters, so everything before it is skipped in one scan.
      const char* lt = find('<');
      if (!lt) return;
      p = lt + 1;
      state_ = State::Open;
      continue;
    }
    if (state_ == State::EndTag) {
      const char* gt = find('>');
      if (!gt) return;
      p = gt + 1;
      // Depth never goes below 0, so an unmatched end tag cannot lower the depth of later
      // elements.
      depth_ = std::max(0, depth_ - 1);
      state_ = State::Text;
      continue;
    }
    if (state_ == State::StartTag) {
      if (naming_) {
        // A name may span pieces: naming_ stays set when a piece ends in the middle of a name.
        for (; p < end && !isBlank(*p) && *p != '/' && *p != '>'; ++p) {
          if (name_.size() < kMaxName) name_ += *p;
          last_ = *p;
        }
        if (p == end) return;
        naming_ = false;
      }
      // Inside quotes, '>' and '/' do not end the tag. last_ becomes the quote, so in <a b="/">
      // the tag is not taken as empty.
      if (quote_) {
        const char* close = find(quote_);
        if (!close) return;
        p = close + 1;
        last_ = quote_;
        quote_ = 0;
        continue;
      }
      const char c = *p++;
      if (c == '>') {
        startTag();
        state_ = State::Text;
      } else if (c == '"' || c == '\'') {
        quote_ = c;
      } else if (!isBlank(c)) {
        last_ = c;
      }
      continue;
    }
    const char c = *p++;
    const bool closes = c == '>';
    switch (state_) {
      case State::Open:
        before_ = beforeLast_ = 0;
        if (c == '/') {
          state_ = State::EndTag;
        } else if (c == '!') {
          state_ = State::Bang;
          name_.clear();
        } else if (c == '?') {
          state_ = State::Instruction;
        } else {
          state_ = State::StartTag;
          name_.clear();
          naming_ = true;
          quote_ = 0;
          last_ = 0;
          --p;  // the name's first byte, or a '>' of "<>"
        }
        break;
      case State::Bang:
        // Bytes after "<!" gather until they spell "--" or "[CDATA[", or stop being a prefix of
        // either: "<!DOCTYPE" leaves at 'D', which is then read again as Declaration.
        name_ += c;
        if (name_ == "--") {
          state_ = State::Comment;
        } else if (name_ == "[CDATA[") {
          state_ = State::Cdata;
        } else if (!std::string_view("--").starts_with(name_) && !std::string_view("[CDATA[").starts_with(name_)) {
          // A declaration (DOCTYPE): it ends at the first '>' outside its
          // internal subset, where each markup declaration ends at its own.
          state_ = State::Declaration;
          brackets_ = 0;
          quote_ = 0;
          --p;
        }
        break;
      case State::Comment:
      case State::Cdata:
        // A comment ends at a '>' that follows two '-', and a CDATA section at a '>' that follows
        // two ']'.
        if (closes && before_ == (state_ == State::Comment ? '-' : ']') && beforeLast_ == before_) state_ = State::Text;
        break;
      case State::Instruction:
        if (closes && before_ == '?') state_ = State::Text;
        break;
      case State::Declaration:
        // At bracket level 0, the first '>' ends the declaration. Inside "[...]", a '<' opens a
        // markup declaration whose own '>' closes it, with quote_ reused as that flag, and ']'
        // leaves the subset.
        if (brackets_ == 0) {
          if (c == '[') brackets_ = 1;
          if (closes) state_ = State::Text;
        } else if (quote_) {  // inside a markup declaration of the subset
          if (closes) quote_ = 0;
        } else if (c == '<') {
          quote_ = '<';
        } else if (c == ']') {
          brackets_ = 0;
        }
        break;
      case State::Text:
      case State::StartTag:
      case State::EndTag:
        break;
    }
    // The history bytes shift only for bytes handled one at a time here; the runs above, which
    // jump over whole stretches, do not feed them.
    beforeLast_ = before_;
    before_ = c;
  }
}

void JsonMeter::feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (inString_) {
      // After a backslash the next byte is taken literally, so an escaped '"' does not end the
      // string.
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
      } else if (c == '[' || c == '{' || c == '(') {
        deepest_ = std::max(deepest_, ++textDepth_);
      } else if (c == ']' || c == '}' || c == ')') {
        textDepth_ = std::max(0, textDepth_ - 1);
      }
    } else if (c == '"') {
      inString_ = true;
      textDepth_ = 0;
    } else if (c == '[' || c == '{') {
      deepest_ = std::max(deepest_, ++depth_);
    } else if (c == ']' || c == '}') {
      depth_ = std::max(0, depth_ - 1);
    }
  }
}

std::string mebibytes(std::uint64_t bytes) {
  char text[32];
  // Divides by 2^20: 1572864 bytes gives "1.5 MiB".
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

void checkArchive(const std::string& path, const ZipDirectory& directory, const text::Message& kind,
                  const std::function<PartUse(std::string_view name)>& use) {
  // The Damaged and TooManyEntries cases rely on cannotRead throwing; only Listed goes on to the
  // size checks.
  switch (directory.status) {
    case ZipDirectory::Status::NotZip:
      return;
    case ZipDirectory::Status::Damaged:
      cannotRead(path, text::msg("import", "Non è %1, o è danneggiato: la sua directory zip non si può leggere").arg(kind));
    case ZipDirectory::Status::TooManyEntries:
      cannotRead(path, text::msg("import", "La sua directory zip elenca %1 file: se ne leggono al massimo %2")
                           .arg(static_cast<long long>(directory.declaredEntries))
                           .arg(static_cast<long long>(kMaxZipEntries)));
    case ZipDirectory::Status::Listed:
      break;
  }
  std::uint64_t total = 0;
  for (const ZipEntry& entry : directory.entries) {
    const PartUse how = use(entry.name);
    if (how == PartUse::Unread) continue;
    // Clamping each size to kMaxArchiveRead + 1 keeps the sum bounded, while a single oversized
    // part still exceeds the total limit.
    total += std::min(entry.size, kMaxArchiveRead + 1);
    if (how != PartUse::Whole) continue;
    // The test divides the unpacked size: a 20 MiB part packed to 100 KiB gives 20971520 / 100 =
    // 209715, which is more than 102400, so it is refused. Parts up to 16 MiB are never tested.
    if (entry.size > kFreelyPacked && entry.size / kMaxPackRatio > entry.packedSize) {
      cannotRead(path, text::msg("import", "La sua parte \"%1\" si espande da %2 a %3, più di %4 volte la sua "
                                           "dimensione compressa: è rifiutata prima di espandere alcunché")
                           .arg(entry.name)
                           .arg(mebibytes(entry.packedSize))
                           .arg(mebibytes(entry.size))
                           .arg(static_cast<long long>(kMaxPackRatio)));
    }
    if (entry.size > kMaxWholePart) {
      cannotRead(path, text::msg("import", "La sua parte \"%1\" occupa %2, che il suo lettore carica per intero: se ne "
                                           "leggono al massimo %3")
                           .arg(entry.name)
                           .arg(mebibytes(entry.size))
                           .arg(mebibytes(kMaxWholePart)));
    }
  }
  // Measured parts count toward the total but face no per-part test here; they are streamed and
  // measured before their reader loads them.
  if (total > kMaxArchiveRead) {
    cannotRead(path, text::msg("import", "Ciò che se ne leggerebbe si espande a %1: da un file se ne leggono al massimo %2")
                         .arg(mebibytes(total))
                         .arg(mebibytes(kMaxArchiveRead)));
  }
}

void checkNesting(const std::string& path, int depth, const text::Message& subject) {
  // A depth of exactly kMaxNesting, 256, passes; 257 is refused.
  if (depth <= kMaxNesting) return;
  cannotRead(path, text::msg("import", "%1 ha %2 livelli di annidamento: se ne leggono al massimo %3")
                       .arg(subject)
                       .arg(depth)
                       .arg(static_cast<long long>(kMaxNesting)));
}

text::Message xmlSubject() { return text::msg("import", "Il suo XML"); }
text::Message jsonSubject() { return text::msg("import", "Il suo JSON"); }
text::Message partSubject(std::string_view name) { return text::msg("import", "La sua parte \"%1\"").arg(name); }

}  // namespace import
