#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property stops the run with the input that broke it, as a crash
// would, so libFuzzer keeps that input.
#define FUZZ_CHECK(condition)                                                                    \
  do {                                                                                           \
    if (!(condition)) {                                                                          \
      std::fprintf(stderr, "property broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__);     \
      std::abort();                                                                              \
    }                                                                                            \
  } while (0)
