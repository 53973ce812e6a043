/*
 * Passes bytes from the producing thread to a worker thread that writes them to the target sink.
 * The producer gathers bytes in pending_ until kHandOverBytes, then swaps them into a buffer taken
 * from free_ and queues that buffer on full_. The worker takes buffers from the front of full_,
 * writes them, clears them and returns them to free_. When every buffer is queued, the producer
 * waits. A failure on the worker is stored in error_ and rethrown by the producer's next hand-over
 * or by commit().
 */
#include "text/byte_sink.h"

namespace text {

namespace {

// Big enough that a hand-over costs nothing, small enough to stay in cache.
constexpr std::size_t kHandOverBytes = std::size_t{4} << 20;
constexpr int kBuffers = 2;

}  // namespace

BackgroundSink::BackgroundSink(ByteSink& target) : target_(target) {
  // Cleared buffers keep their capacity, so each swap in handOver leaves pending_ with a reserved
  // buffer of this size.
  pending_.reserve(kHandOverBytes);
  for (int k = 0; k < kBuffers; ++k) {
    free_.push_back(std::make_unique<std::string>());
    free_.back()->reserve(kHandOverBytes);
  }
  thread_ = std::thread([this] { work(); });
}

BackgroundSink::~BackgroundSink() {
  {
    // Without a commit nothing more is wanted of the target.
    std::lock_guard lock(mutex_);
    // The worker returns once full_ is empty, so queued batches are dropped; a write already under
    // way still finishes before the join.
    full_.clear();
  }
  finish();
}

void BackgroundSink::write(std::string_view bytes) {
  while (!bytes.empty()) {
    // Taking the min keeps room at zero instead of wrapping round when pending_ already holds
    // more. For example, with 3 MiB pending and 2 MiB given, 1 MiB fills pending_ and is handed
    // over, and the other 1 MiB stays pending.
    const std::size_t room = kHandOverBytes - std::min(pending_.size(), kHandOverBytes);
    const std::size_t take = std::min(room, bytes.size());
    pending_.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (pending_.size() < kHandOverBytes) break;
    handOver(pending_);
  }
}

void BackgroundSink::take(std::string& bytes) {
  if (!pending_.empty()) handOver(pending_);  // what came first goes first
  handOver(bytes);
}

// Swaps the bytes for an empty buffer and queues them for the thread.
void BackgroundSink::handOver(std::string& bytes) {
  std::unique_lock lock(mutex_);
  // Waking on error_ as well keeps the producer from waiting for ever once the worker has stopped.
  changed_.wait(lock, [&] { return !free_.empty() || error_; });
  rethrow();
  std::unique_ptr<std::string> batch = std::move(free_.back());
  free_.pop_back();
  batch->swap(bytes);
  full_.push_back(std::move(batch));
  changed_.notify_all();
}

void BackgroundSink::commit() {
  {
    std::lock_guard lock(mutex_);
    rethrow();
    if (!pending_.empty()) {
      // This buffer is a fresh one rather than one from free_, so commit never waits for the
      // worker to return a buffer.
      full_.push_back(std::make_unique<std::string>(std::move(pending_)));
      pending_.clear();
    }
  }
  // The worker empties full_ before it returns, so after the join every batch has been written or
  // has failed; the target is committed only when none failed.
  finish();
  rethrow();
  target_.commit();
}

void BackgroundSink::finish() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

void BackgroundSink::rethrow() {
  if (error_) std::rethrow_exception(error_);
}

void BackgroundSink::work() {
  for (;;) {
    std::unique_ptr<std::string> batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return !full_.empty() || done_ || error_; });
      // After a failure the remaining batches are left unwritten.
      if (full_.empty() || error_) return;
      batch = std::move(full_.front());
      full_.pop_front();
    }
    std::exception_ptr error;
    try {
      // The write runs outside the lock, so the producer can hand over the next batch meanwhile.
      target_.write(*batch);
    } catch (...) {
      error = std::current_exception();
    }
    batch->clear();
    std::lock_guard lock(mutex_);
    free_.push_back(std::move(batch));
    if (error) error_ = error;
    changed_.notify_all();
  }
}

}  // namespace text
