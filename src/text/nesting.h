#pragma once

#include <algorithm>
#include <string_view>

namespace text {

// The deepest nesting of brackets ("[", "{", "(" against "]", "}", ")") in a
// text such as a reference system's definition in WKT or PROJJSON. Counted
// inside quotes too: what matters is what a recursive parser might meet.
inline int bracketDepth(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  for (const char c : text) {
    if (c == '[' || c == '{' || c == '(') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}' || c == ')') {
      depth = std::max(0, depth - 1);
    }
  }
  return deepest;
}

}  // namespace text
