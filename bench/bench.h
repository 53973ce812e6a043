#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// A tiny harness: each benchmark runs in a child process of its own, so the
// peak memory it prints is its own and not that of the benchmarks before it.
namespace bench {

using Function = void (*)();
int add(const char* name, Function function);

// Peak resident memory of this process so far, in bytes.
long long peakMemory();

// User plus system time of this process: the machine is shared, so wall time
// alone says little about the code.
double cpuSeconds();

class Stopwatch {
 public:
  double seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

inline double megabytes(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The middle of the runs' times (of the two in the middle, their mean).
inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace bench

#define PINTARA_BENCH(name)                                        \
  static void name();                                              \
  [[maybe_unused]] static const int name##_registered = bench::add(#name, name); \
  static void name()
