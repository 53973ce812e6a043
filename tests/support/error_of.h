#pragma once

#include <string>

#include "text/error.h"

namespace table_test {

// The message a user would see from the action, or "" when it succeeds.
std::string errorOf(auto&& action) {
  try {
    action();
  } catch (const text::Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace table_test
