/*
 * Gathers the benchmarks that PINTARA_BENCH registers during static initialisation, and main runs
 * each one whose name contains the filter in a forked child. A child that exits with a non-zero
 * code or is killed counts as a failure, and any failure makes the program exit with 1.
 */
#include "bench.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace bench {

namespace {

// A function-local static, so registrations from other files' static initialisers find it
// constructed whatever order those run in.
std::vector<std::pair<const char*, Function>>& registry() {
  static std::vector<std::pair<const char*, Function>> all;
  return all;
}

}  // namespace

int add(const char* name, Function function) {
  registry().emplace_back(name, function);
  return 0;
}

long long peakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // On Linux ru_maxrss is in kilobytes, hence the factor 1024.
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench

// Usage: bench [NAME-FILTER]
int main(int argc, char** argv) {
  // With no argument the filter is empty, which strstr finds in every name, so all benchmarks run.
  const char* filter = argc > 1 ? argv[1] : "";
  int failures = 0;
  for (auto& [name, function] : bench::registry()) {
    if (std::strstr(name, filter) == nullptr) continue;
    std::printf("== %s\n", name);
    // Flushed before fork, or the child would inherit the buffered header and print it a second
    // time.
    std::fflush(stdout);
    pid_t child = fork();
    if (child == 0) {
      function();
      std::fflush(stdout);
      // _exit skips the static destructors and atexit handlers the child shares with the parent,
      // and it does not flush stdio, hence the flush before it.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("   FAILED\n");
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
