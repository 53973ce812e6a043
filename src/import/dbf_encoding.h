#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "import/text_mender.h"

namespace import {

// How a Shapefile's attribute table (.dbf) is to be decoded.
struct DbfEncoding {
  // The encoding GDAL's reader decodes the texts from (its ENCODING open
  // option, in iconv's names: "CP1250", "ISO-8859-2", "UTF-8"); empty to
  // take the bytes as they are.
  std::string name;
  // What then becomes of texts that are still not UTF-8: Windows-1252 when
  // the file says nothing of its encoding, as old programs wrote it on
  // Windows; otherwise their bad bytes are U+FFFD.
  Mending mending = Mending::Replacement;
};

// The encoding a .cpg file names, in the spellings programs write: "UTF-8",
// "UTF8", "65001"; "ANSI 1250", "1252", "CP1250", "windows-1250",
// "ANSI_1252"; "ISO-8859-2", "ISO 8859-15", "88591", "28592"; "LATIN1";
// DOS and Mac code pages by number ("850", "10000"); "Big5", "GBK",
// "Shift_JIS", "EUC-KR", "KOI8-R". Nothing for a name it does not know
// ("OEM", "SYSTEM").
std::optional<std::string> codePageEncoding(std::string_view cpg);

// The encoding a .dbf header's language driver byte stands for (0x03 and
// 0x57 Windows ANSI, 0xC8 Windows-1250, 0x02 DOS 850, ...); nothing for 0
// and the bytes it does not know.
std::optional<std::string> languageDriverEncoding(unsigned char id);

// What a .cpg (its text, or nothing when there is none) and the language
// driver byte say together: the .cpg first, as GDAL and ArcGIS read them.
DbfEncoding dbfEncoding(std::optional<std::string_view> cpg, unsigned char languageDriver);

}  // namespace import
