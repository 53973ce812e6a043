#pragma once

#include <stdexcept>
#include <string>

namespace table {

// The one failure the user sees: what() is the exact text of the error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace table
