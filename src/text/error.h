#pragma once

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "text/language.h"

namespace text {

// The one failure the user sees. Made of a Message, it is shown in the
// front end's language (text()); what() is its English, for logs and for
// tests. Made of a plain text (a library's words), that text in any language.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  explicit Error(const Message& message)
      : std::runtime_error(message.text(Language::English)), message_(std::make_shared<const Message>(message)) {}

  std::string text(Language language) const { return message_ ? message_->text(language) : what(); }
  // The message, to carry into another: a plain text's is plain.
  Message message() const { return message_ ? *message_ : plain(what()); }

 private:
  std::shared_ptr<const Message> message_;  // shared: an exception's copy must not throw
};

// What a failure says in a language: an Error's text(), any other's what().
std::string errorText(const std::exception& failure, Language language);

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
// own message when the innermost one is empty; in a language as errorText.
std::string innermostMessage(const std::exception& failure, Language language = Language::English);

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
