#include "edit/undo_history.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using edit::UndoHistory;

// A step of a known size that tells when it is undone or redone.
class SizedStep : public edit::UndoStep {
 public:
  SizedStep(std::size_t size, std::vector<std::string>& log, std::string name)
      : size_(size), log_(log), name_(std::move(name)) {}
  void undo() override { log_.push_back("undo " + name_); }
  void redo() override { log_.push_back("redo " + name_); }
  std::size_t bytes() const override { return size_; }

 private:
  std::size_t size_;
  std::vector<std::string>& log_;
  std::string name_;
};

// A step whose size changes as it is undone and redone, as a replaced
// table's does when it changes places with the one in use.
class GrowingStep : public edit::UndoStep {
 public:
  GrowingStep(std::size_t done, std::size_t undone) : done_(done), undone_(undone) {}
  void undo() override { applied_ = false; }
  void redo() override { applied_ = true; }
  std::size_t bytes() const override { return applied_ ? done_ : undone_; }

 private:
  std::size_t done_;
  std::size_t undone_;
  bool applied_ = true;
};

TEST(UndoHistoryTest, StaysWithinItsMemory) {
  std::vector<std::string> log;
  UndoHistory history(100);
  auto push = [&](std::size_t size, const char* name) { history.push(std::make_unique<SizedStep>(size, log, name)); };
  EXPECT_TRUE(history.isClean());
  push(40, "a");
  push(40, "b");
  EXPECT_FALSE(history.isClean());
  push(40, "c");  // 120 bytes: "a" is forgotten
  EXPECT_EQ(history.bytes(), 80u);
  EXPECT_EQ(history.size(), 2u);
  EXPECT_EQ(history.position(), 3u);
  EXPECT_TRUE(history.undo() && history.undo());
  EXPECT_FALSE(history.undo());
  EXPECT_EQ(log, (std::vector<std::string>{"undo c", "undo b"}));
  EXPECT_TRUE(history.redo());
  history.markSaved();
  EXPECT_TRUE(history.isClean());
  // A new step after an undo forgets the undone ones.
  push(10, "d");
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.bytes(), 50u);
  EXPECT_TRUE(history.undo());
  EXPECT_TRUE(history.isClean());
  // The saved state was among the steps now forgotten: no way back to it.
  EXPECT_TRUE(history.undo());
  push(5, "e");
  EXPECT_FALSE(history.isClean());
  while (history.undo()) {
  }
  EXPECT_FALSE(history.isClean());
  // A table read or made anew is clean beside the earlier clean state; a
  // save leaves only itself clean.
  history.markFresh();
  push(1, "opened");
  history.markFresh();
  EXPECT_TRUE(history.undo());
  EXPECT_TRUE(history.isClean());
  EXPECT_TRUE(history.redo());
  push(1, "edit");
  history.markSaved();
  EXPECT_TRUE(history.undo() && history.undo());
  EXPECT_FALSE(history.isClean());
  // A step bigger than the whole budget cannot be kept, nor anything before it.
  while (history.redo()) {
  }
  push(500, "huge");
  EXPECT_EQ(history.size(), 0u);
  EXPECT_EQ(history.bytes(), 0u);
  EXPECT_FALSE(history.canUndo());
}

TEST(UndoHistoryTest, ASizeIsTakenAgainOnUndoAndRedoAndTrimmedOnlyByANewStep) {
  UndoHistory history(100);
  history.push(std::make_unique<GrowingStep>(10, 70));
  history.push(std::make_unique<GrowingStep>(10, 70));
  EXPECT_EQ(history.bytes(), 20u);
  EXPECT_TRUE(history.undo());
  EXPECT_EQ(history.bytes(), 80u);
  // Over the budget now, yet nothing is forgotten until a step comes.
  EXPECT_TRUE(history.undo());
  EXPECT_EQ(history.bytes(), 140u);
  EXPECT_EQ(history.size(), 2u);
  EXPECT_TRUE(history.redo() && history.redo());
  EXPECT_EQ(history.bytes(), 20u);
  EXPECT_TRUE(history.undo() && history.undo());
  std::vector<std::string> log;
  history.push(std::make_unique<SizedStep>(30, log, "new"));  // the undone steps go first
  EXPECT_EQ(history.size(), 1u);
  EXPECT_EQ(history.bytes(), 30u);
  EXPECT_EQ(history.position(), 1u);
}

}  // namespace
