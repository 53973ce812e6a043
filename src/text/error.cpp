#include "text/error.h"

namespace text {

namespace {

// The message of the deepest std::exception in the chain.
std::string deepestMessage(const std::exception& failure, Language language) {
  try {
    std::rethrow_if_nested(failure);
  } catch (const std::exception& cause) {
    return deepestMessage(cause, language);
  } catch (...) {
    // A cause that is no std::exception carries no text: ours is the deepest.
  }
  return errorText(failure, language);
}

}  // namespace

std::string errorText(const std::exception& failure, Language language) {
  const auto* error = dynamic_cast<const Error*>(&failure);
  return error ? error->text(language) : failure.what();
}

std::string innermostMessage(const std::exception& failure, Language language) {
  std::string inner = deepestMessage(failure, language);
  return inner.empty() ? errorText(failure, language) : inner;
}

}  // namespace text
