#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// What the two implementations of file_system.h share.
namespace text {

// Eight letters and digits for a temporary file's name that no other writer
// picks: `entropy` (the clock and the process), and a count of the names
// made, mixed so that close seeds give names far apart.
inline std::string temporarySuffix(std::uint64_t entropy) {
  static std::atomic<std::uint64_t> counter{0};
  std::uint64_t seed = entropy ^ (counter++ * 0x9E3779B97F4A7C15ULL);
  seed ^= seed >> 33;
  seed *= 0xFF51AFD7ED558CCDULL;
  seed ^= seed >> 33;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string suffix;
  for (int k = 0; k < 8; ++k) {
    suffix.push_back(kDigits[seed % 36]);
    seed /= 36;
  }
  return suffix;
}

}  // namespace text
