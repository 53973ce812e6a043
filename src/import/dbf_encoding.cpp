#include "import/dbf_encoding.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace import {

namespace {

struct Named {
  std::string_view key;
  const char* encoding;
};

// Names that are no code page number, as the key below writes them.
constexpr Named kNamed[] = {
    {"UTF8", "UTF-8"},        {"LATIN1", "ISO-8859-1"}, {"LATIN2", "ISO-8859-2"}, {"LATIN9", "ISO-8859-15"},
    {"BIG5", "BIG5"},         {"GBK", "GBK"},           {"GB2312", "GB2312"},     {"GB18030", "GB18030"},
    {"SHIFTJIS", "SHIFT_JIS"}, {"SJIS", "SHIFT_JIS"},   {"EUCKR", "EUC-KR"},      {"EUCJP", "EUC-JP"},
    {"KOI8R", "KOI8-R"},      {"KOI8U", "KOI8-U"},
};

// The DOS and Windows code pages a .dbf may be in, by number.
constexpr int kCodePages[] = {437, 737, 775, 850, 852, 855, 857, 860, 861, 862, 863, 864, 865, 866, 869, 874,
                              932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

// What precedes a code page's number in the spellings in use.
constexpr std::string_view kPrefixes[] = {"WINDOWS", "ANSI", "WIN", "CP", "MS", "IBM", "DOS", "OEM", "ISO"};

// The first line of a .cpg in capitals, without blanks, '-' and '_':
// "windows-1250" and "Windows 1250" are both "WINDOWS1250".
std::string keyOf(std::string_view cpg) {
  if (cpg.starts_with("\xEF\xBB\xBF")) cpg.remove_prefix(3);
  std::string key;
  for (char c : cpg) {
    if (c == '\r' || c == '\n') {
      if (key.empty()) continue;
      break;
    }
    if (c == ' ' || c == '\t' || c == '-' || c == '_' || c == '\0') continue;
    key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return key;
}

std::optional<int> numberOf(std::string_view digits) {
  int value = 0;
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::string> isoPart(int part) {
  if (part < 1 || part > 16 || part == 12) return std::nullopt;
  return "ISO-8859-" + std::to_string(part);
}

}  // namespace

std::optional<std::string> codePageEncoding(std::string_view cpg) {
  const std::string key = keyOf(cpg);
  for (const Named& named : kNamed) {
    if (key == named.key) return std::string(named.encoding);
  }
  std::string_view rest = key;
  for (std::string_view prefix : kPrefixes) {
    if (rest.starts_with(prefix)) {
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  // "8859-2" and "88592" alike.
  if (rest.starts_with("8859")) {
    const std::optional<int> part = numberOf(rest.substr(4));
    return part ? isoPart(*part) : std::nullopt;
  }
  const std::optional<int> number = numberOf(rest);
  if (!number) return std::nullopt;
  if (*number == 65001) return "UTF-8";
  // Windows's numbers for the ISO 8859 parts.
  if (*number > 28590 && *number <= 28606) return isoPart(*number - 28590);
  if (*number == 10000) return "MACINTOSH";
  if (*number == 10007) return "MAC-CYRILLIC";
  if (*number == 10029) return "MAC-CENTRALEUROPE";
  if (std::find(std::begin(kCodePages), std::end(kCodePages), *number) != std::end(kCodePages)) {
    return "CP" + std::to_string(*number);
  }
  return std::nullopt;
}

std::optional<std::string> languageDriverEncoding(unsigned char id) {
  // The dBase language drivers, by the code page each stands for. 0x57 is
  // the "ANSI" of the system that wrote the file, taken as Windows-1252.
  struct Driver {
    unsigned char id;
    int codePage;
  };
  constexpr Driver kDrivers[] = {
      {0x01, 437},  {0x02, 850},  {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},  {0x0A, 850},
      {0x0B, 437},  {0x0D, 437},  {0x0E, 850},  {0x0F, 437},   {0x10, 850},  {0x11, 437},  {0x12, 850},
      {0x13, 932},  {0x14, 850},  {0x15, 437},  {0x16, 850},   {0x17, 865},  {0x18, 437},  {0x19, 437},
      {0x1A, 850},  {0x1B, 437},  {0x1C, 863},  {0x1D, 850},   {0x1F, 852},  {0x22, 852},  {0x23, 852},
      {0x24, 860},  {0x25, 850},  {0x26, 866},  {0x37, 850},   {0x40, 852},  {0x4D, 936},  {0x4E, 949},
      {0x4F, 950},  {0x50, 874},  {0x57, 1252}, {0x58, 1252},  {0x59, 1252}, {0x64, 852},  {0x65, 866},
      {0x66, 865},  {0x67, 861},  {0x6A, 737},  {0x6B, 857},   {0x6C, 863},  {0x78, 950},  {0x79, 949},
      {0x7A, 936},  {0x7B, 932},  {0x7C, 874},  {0x86, 737},   {0x87, 852},  {0x88, 857},  {0x96, 10007},
      {0x97, 10029}, {0xC8, 1250}, {0xC9, 1251}, {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
  };
  for (const Driver& driver : kDrivers) {
    if (driver.id == id) return codePageEncoding(std::to_string(driver.codePage));
  }
  return std::nullopt;
}

DbfEncoding dbfEncoding(std::optional<std::string_view> cpg, unsigned char languageDriver) {
  if (cpg) {
    if (std::optional<std::string> name = codePageEncoding(*cpg)) return {std::move(*name), Mending::Replacement};
  }
  if (std::optional<std::string> name = languageDriverEncoding(languageDriver)) {
    return {std::move(*name), Mending::Replacement};
  }
  // Nothing said (an empty .cpg says nothing either): the bytes as they
  // are, Windows-1252 where not UTF-8.
  if ((!cpg || keyOf(*cpg).empty()) && languageDriver == 0) return {"", Mending::Windows1252};
  return {"", Mending::Replacement};
}

}  // namespace import
