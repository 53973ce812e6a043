#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "text/file_system.h"

namespace text {

// Where a document's bytes go as they are made. Nothing counts as written
// until commit(): a file sink makes its file appear only then.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  // As write(), and empties `bytes`; a sink may take the buffer over instead
  // of copying it, leaving one of its own in its place.
  virtual void take(std::string& bytes) {
    write(bytes);
    bytes.clear();
  }
  virtual void commit() {}
};

// In memory, for tests and small documents.
class StringSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A file that appears whole or not at all (see AtomicFile).
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::string path) : file_(std::move(path)) {}
  void write(std::string_view bytes) override { file_.write(bytes); }
  void commit() override { file_.commit(); }

 private:
  AtomicFile file_;
};

class StandardOutputSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { writeStandardOutput(bytes); }
};

// Hands what it is given to another sink on a thread of its own, so that
// the system copies one batch while the next is made: on two cores that
// hides most of the writing. A failure of the other sink comes back from
// the next write() or from commit(). Destroyed without commit(), it waits
// for its thread and leaves the other sink uncommitted.
class BackgroundSink : public ByteSink {
 public:
  explicit BackgroundSink(ByteSink& target);
  ~BackgroundSink() override;

  void write(std::string_view bytes) override;
  void take(std::string& bytes) override;
  void commit() override;

 private:
  void handOver(std::string& bytes);
  void work();
  void finish();
  void rethrow();

  ByteSink& target_;
  std::string pending_;  // gathered until it is worth a hand-over
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<std::string>> free_;
  std::deque<std::unique_ptr<std::string>> full_;
  bool done_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace text
