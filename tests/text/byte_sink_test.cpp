/*
 * Checks text::BackgroundSink against a recording ByteSink: bytes given through write or take must
 * reach the target whole and in order, a failure the target throws must reach the caller with no
 * commit, and destroying the sink without commit must leave the target uncommitted.
 */
#include "text/byte_sink.h"

#include <gtest/gtest.h>

#include <string>

#include "text/error.h"

namespace {

// Keeps what it is given; fails from a chosen write on, as a full disk does.
class Target : public text::ByteSink {
 public:
  explicit Target(int failFrom = -1) : failFrom_(failFrom) {}
  void write(std::string_view bytes) override {
    // writes_ counts from zero, so Target(1) passes the first write and throws on the second and
    // every later one; the default of -1 never throws.
    if (failFrom_ >= 0 && writes_++ >= failFrom_) throw text::Error("Stream write error");
    bytes_.append(bytes);
  }
  void commit() override { committed_ = true; }

  std::string bytes_;
  bool committed_ = false;

 private:
  int failFrom_;
  int writes_ = 0;
};

TEST(BackgroundSinkTest, BytesArriveWholeAndInOrder) {
  Target target;
  std::string expected;
  {
    text::BackgroundSink sink(target);
    for (int k = 0; k < 3000; ++k) {
      // Pieces small and large, copied or handed over.
      std::string piece(static_cast<std::size_t>(k % 7 == 0 ? 1 << 20 : k), static_cast<char>('a' + k % 26));
      expected += piece;
      if (k % 3 == 0) {
        sink.take(piece);
        // take must leave the handed-over string empty.
        EXPECT_TRUE(piece.empty());
      } else {
        sink.write(piece);
      }
    }
    sink.commit();
  }
  EXPECT_TRUE(target.committed_);
  EXPECT_EQ(target.bytes_.size(), expected.size());
  // Compared with == instead of EXPECT_EQ, so a failure prints no multi-megabyte strings.
  EXPECT_TRUE(target.bytes_ == expected);
}

TEST(BackgroundSinkTest, TheTargetsFailureComesBackAndNothingIsCommitted) {
  Target target(1);
  std::string message;
  try {
    text::BackgroundSink sink(target);
    for (int k = 0; k < 100; ++k) {
      std::string batch(std::size_t{4} << 20, 'x');
      sink.take(batch);
    }
    sink.commit();
  } catch (const text::Error& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "Stream write error");
  EXPECT_FALSE(target.committed_);
}

TEST(BackgroundSinkTest, WithoutACommitTheTargetStaysUncommitted) {
  Target target;
  {
    text::BackgroundSink sink(target);
    sink.write("abc");
  }
  EXPECT_FALSE(target.committed_);
}

}  // namespace
