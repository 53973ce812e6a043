#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>

namespace text {

// The temporary files of the atomic files being written, where an
// interruption's handler finds them: in memory set aside before, since a
// signal handler may neither allocate nor lock. Each slot goes free ->
// filling -> held by the writer, and from held either back to free (the
// writer is done with the file) or to taken (the handler removes it); that
// one exchange decides who has the slot, so the handler never reads a path
// being written over.
template <class Char>
class TemporaryFiles {
 public:
  // A path this long or longer is not held: that file stays after an
  // interruption, as it would without this.
  static constexpr std::size_t kLength = 4096;
  static constexpr int kSlots = 64;

  // The slot now holding the path, or -1 when none is free.
  int add(std::basic_string_view<Char> path) {
    if (path.size() >= kLength) return -1;
    for (int k = 0; k < kSlots; ++k) {
      Slot& slot = slots_[static_cast<std::size_t>(k)];
      int expected = kFree;
      if (!slot.state.compare_exchange_strong(expected, kFilling)) continue;
      std::copy(path.begin(), path.end(), slot.path.begin());
      slot.path[path.size()] = Char{};
      slot.state.store(kHeld);
      return k;
    }
    return -1;
  }

  // The writer is done with the file of the slot (-1: none). A slot the
  // handler has taken stays taken: the process is ending.
  void release(int k) {
    if (k < 0) return;
    int expected = kHeld;
    slots_[static_cast<std::size_t>(k)].state.compare_exchange_strong(expected, kFree);
  }

  // For the handler: remove(path) for each file held.
  template <class Remove>
  void removeAll(Remove remove) {
    for (Slot& slot : slots_) {
      int expected = kHeld;
      if (slot.state.compare_exchange_strong(expected, kTaken)) remove(slot.path.data());
    }
  }

 private:
  static_assert(std::atomic<int>::is_always_lock_free, "a signal handler needs lock-free atomics");
  enum : int { kFree = 0, kFilling, kHeld, kTaken };
  struct Slot {
    std::atomic<int> state{kFree};
    std::array<Char, kLength> path{};
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace text
