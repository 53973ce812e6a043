#include "text/error.h"

namespace text {

namespace {

// The message of the deepest std::exception in the chain.
std::string deepestMessage(const std::exception& failure) {
  try {
    std::rethrow_if_nested(failure);
  } catch (const std::exception& cause) {
    return deepestMessage(cause);
  } catch (...) {
    // A cause that is no std::exception carries no text: ours is the deepest.
  }
  return failure.what();
}

}  // namespace

std::string innermostMessage(const std::exception& failure) {
  std::string inner = deepestMessage(failure);
  return inner.empty() ? std::string(failure.what()) : inner;
}

}  // namespace text
