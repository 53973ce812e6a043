// Placeholder: plain UTF-8 in and out, to be replaced by the real codecs.
#include "table/text_file.h"

#include <fstream>
#include <iterator>

#include "table/error.h"

namespace table {

LineList readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error("Cannot open file \"" + path + "\". ");
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LineList lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n') {
      std::string_view line(bytes.data() + start, i - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (i < bytes.size() || !line.empty()) lines.add(line);
      start = i + 1;
    }
  }
  return lines;
}

void writeLines(const std::string& path, const LineList& lines, Encoding) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw Error("Cannot create file \"" + path + "\". ");
  out << lines.text();
  if (!out) throw Error("Stream write error");
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {}
AtomicFile::~AtomicFile() = default;
void AtomicFile::write(std::string_view) {}
void AtomicFile::commit() {}

}  // namespace table
