#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>

namespace edit {

// A step of the history: a table change and whatever the caller keeps with
// it, able to undo and redo itself.
class UndoStep {
 public:
  virtual ~UndoStep() = default;
  virtual void undo() = 0;
  virtual void redo() = 0;
  virtual std::size_t bytes() const = 0;
};

// The steps that can be undone and redone, in order, within a budget of
// memory: a new step forgets the undone ones, then the oldest steps are
// forgotten until the rest fits. A step bigger than the whole budget is
// forgotten at once, and with it everything before it. A step's size is
// taken again when it is undone or redone (a replaced table changes places
// with the window's), so bytes() stays true; only a new step trims.
class UndoHistory {
 public:
  explicit UndoHistory(std::size_t budget) : budget_(budget) {}

  void push(std::unique_ptr<UndoStep> step);
  bool canUndo() const { return applied_ > 0; }
  bool canRedo() const { return applied_ < steps_.size(); }
  // Each applies one step and moves past it; false when there is none.
  bool undo();
  bool redo();

  // The present table is the one just written to a file: the only state
  // with nothing unsaved, as any other may differ from that file.
  void markSaved();
  // The present table is one just read from a file or made empty: nothing
  // to lose here, and the states that were clean before stay so, since
  // their files did not change.
  void markFresh();
  // Nothing unsaved: the history stands where it was last marked.
  bool isClean() const;

  std::size_t budget() const { return budget_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return steps_.size(); }
  // Steps made since the start, less those undone; forgetting old steps
  // does not change it.
  std::uint64_t position() const { return forgotten_ + applied_; }

 private:
  std::size_t budget_;
  struct Entry {
    std::unique_ptr<UndoStep> step;
    std::size_t bytes;
  };
  void remeasure(Entry& entry);

  std::deque<Entry> steps_;
  std::size_t applied_ = 0;        // steps_[0..applied_) are done
  std::uint64_t forgotten_ = 0;    // done steps dropped from the front
  std::size_t bytes_ = 0;
  std::set<std::uint64_t> clean_{0};  // positions with nothing unsaved
};

}  // namespace edit
