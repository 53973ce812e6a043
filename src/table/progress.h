#pragma once

#include <algorithm>
#include <climits>

namespace table {

// Where a long command (open, save, KML run) reports how far it has got.
// The window moves its bar and repaints at each call; the core never waits on it.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setMaximum(int maximum) = 0;
  virtual void setValue(int value) = 0;
};

// The values a command sets as it counts what it has done: at the first
// count and then every kEvery, often enough for the bar to move smoothly and
// seldom enough that the repaints cost nothing beside the work.
class ProgressSteps {
 public:
  static constexpr int kEvery = 50;

  // `first`: the count of the first step (0 for rows counted from 0, 1 for
  // rows counted as they are read). No progress: nothing is set.
  explicit ProgressSteps(Progress* progress, long long first = 0) : progress_(progress), next_(first) {}

  // Sets the value `done`, or `most` when that is less, when `done` is a step.
  void reached(long long done, long long most = INT_MAX) {
    if (done != next_) return;
    if (progress_) progress_->setValue(static_cast<int>(std::min(done, most)));
    next_ += kEvery;
  }

 private:
  Progress* progress_;
  long long next_;  // wide, so that the last step cannot overflow
};

}  // namespace table
