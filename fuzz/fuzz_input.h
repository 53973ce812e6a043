#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// The fuzzer's bytes taken a piece at a time; past their end, zeros.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  unsigned byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }

  // The next bytes as they come, at most length of them.
  std::string bytes(std::size_t length) {
    length = std::min(length, size_);
    std::string raw(reinterpret_cast<const char*>(data_), length);
    data_ += length;
    size_ -= length;
    return raw;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};
