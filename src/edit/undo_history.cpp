/*
 * Keeps steps in a deque with applied_ as the cursor: push drops the redo tail and its clean
 * marks, appends, then drops the oldest steps until bytes_ fits the budget; undo and redo just
 * move the cursor. Clean marks are absolute positions, so eviction leaves them valid.
 */
#include "edit/undo_history.h"

namespace edit {

void UndoHistory::push(std::unique_ptr<UndoStep> step) {
  while (steps_.size() > applied_) {
    bytes_ -= steps_.back().bytes;
    steps_.pop_back();
  }
  // Clean states among the undone steps cannot come back.
  clean_.erase(clean_.upper_bound(position()), clean_.end());
  std::size_t size = step->bytes();
  bytes_ += size;
  steps_.push_back({std::move(step), size});
  ++applied_;
  while (!steps_.empty() && bytes_ > budget_) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    --applied_;
    ++forgotten_;
  }
  // Positions below forgotten_ can no longer be reached once their steps are dropped, so their
  // marks go.
  clean_.erase(clean_.begin(), clean_.lower_bound(forgotten_));
}

void UndoHistory::markSaved() {
  clean_.clear();
  clean_.insert(position());
}

void UndoHistory::markFresh() { clean_.insert(position()); }

bool UndoHistory::isClean() const { return clean_.count(position()) > 0; }

void UndoHistory::remeasure(Entry& entry) {
  bytes_ -= entry.bytes;
  entry.bytes = entry.step->bytes();
  bytes_ += entry.bytes;
}

bool UndoHistory::undo() {
  if (applied_ == 0) return false;
  Entry& entry = steps_[applied_ - 1];
  entry.step->undo();
  --applied_;
  // Measured after the step ran, since its size may change; nothing is evicted here.
  remeasure(entry);
  return true;
}

bool UndoHistory::redo() {
  if (applied_ == steps_.size()) return false;
  Entry& entry = steps_[applied_];
  entry.step->redo();
  ++applied_;
  remeasure(entry);
  return true;
}

}  // namespace edit
