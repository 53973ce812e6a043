#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "text/byte_sink.h"

namespace zip {

// A zip archive written to a byte sink as its entries' bytes arrive, so that
// an entry of any size costs a few pieces of memory, never the whole entry.
// Each entry is deflated in pieces of 1 MiB on worker threads (one per core),
// every piece primed with the 32 KiB before it and the pieces joined into one
// deflate stream; the CRC and sizes follow the data in a data descriptor.
// ZIP64 records appear only where a size, an offset or the number of entries
// needs them. Throws the target's errors, and text::Error when memory for
// the compression runs out. Destroyed without commit(), it stops its threads
// and leaves the target uncommitted.
class ArchiveWriter {
 public:
  // `threads` 0: one per core.
  explicit ArchiveWriter(text::ByteSink& target, int threads = 0);
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  // Starts an entry, ending the one before if it is open. Names are UTF-8,
  // with "/" between folders.
  void beginEntry(std::string_view name);
  void write(std::string_view bytes);
  void endEntry();

  // Ends the open entry, writes the central directory and commits the target.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The open entry of an archive as a byte sink, for writers that make their
// bytes for a sink. Its commit() does nothing: the archive's commit() ends
// the archive.
class EntrySink : public text::ByteSink {
 public:
  explicit EntrySink(ArchiveWriter& archive) : archive_(archive) {}
  void write(std::string_view bytes) override { archive_.write(bytes); }
  void take(std::string& bytes) override {
    archive_.write(bytes);
    bytes.clear();
  }

 private:
  ArchiveWriter& archive_;
};

}  // namespace zip
