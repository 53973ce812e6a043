#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

// The one failure the user sees: what() is the exact text of the error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text an error box shows for a message: a full stop is added when the
// message is not empty and its last character's code is above that of '.'.
// Compared as a byte: a UTF-8 multibyte tail is above '.', and so is the
// character it ends.
inline std::string errorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

// The message of the innermost cause of a nested failure, or the failure's
// own message when the innermost one is empty.
std::string innermostMessage(const std::exception& failure);

// Runs work(); running out of memory, or asking for more than a container
// can hold, becomes Error(message()).
template <class Work, class Message>
decltype(auto) orNotEnoughMemory(Work&& work, Message&& message) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    throw Error(message());
  } catch (const std::length_error&) {
    throw Error(message());
  }
}

}  // namespace text
