#include "table/line_list.h"

#include <sys/mman.h>

#include <cstdint>

namespace table {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void LineList::reserve(std::size_t bytes) {
  text_.reserve(bytes);
  // A document of hundreds of megabytes otherwise faults in 4 KiB at a time,
  // which costs more than writing it. Only a hint: ignored where unsupported.
  if (text_.capacity() >= 8 * kHugePage) {
    auto start = reinterpret_cast<std::uintptr_t>(text_.data());
    std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    std::uintptr_t last = (start + text_.capacity()) & ~(kHugePage - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
}

std::vector<std::string_view> LineList::lines() const {
  std::vector<std::string_view> result;
  result.reserve(count_);
  std::string_view rest = text_;
  while (!rest.empty()) {
    std::size_t end = rest.find("\r\n");
    if (end == std::string_view::npos) {
      result.push_back(rest);
      break;
    }
    result.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 2);
  }
  return result;
}

}  // namespace table
