#include "zip/archive_writer.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "text/error.h"

namespace zip {

namespace {

// Large enough that priming and flushing cost little of the ratio, small
// enough that two cores share even a tile of a few megabytes.
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::size_t kWindowBytes = 32768;
// The repetitive text of KML deflates better than tenfold even at the
// fastest level; this one keeps the writing close to the plain document's
// time on two cores.
constexpr int kLevel = 1;
constexpr std::uint64_t kMax32 = 0xFFFFFFFF;
constexpr std::uint16_t kMax16 = 0xFFFF;

text::Message noMemory() { return text::msg("zip", "Memoria insufficiente per comprimere l'archivio"); }

void put16(std::string& out, std::uint64_t value) {
  for (int k = 0; k < 2; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}
void put32(std::string& out, std::uint64_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}
void put64(std::string& out, std::uint64_t value) {
  for (int k = 0; k < 8; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

// A piece of an entry on its way through a worker.
struct Piece {
  std::string input;        // the dictionary, then the data
  std::size_t primed = 0;   // bytes of input that only prime the dictionary
  std::size_t size = 0;     // bytes of data
  bool last = false;        // ends the entry's deflate stream
  std::string output;
  std::uint32_t crc = 0;
  bool done = false;
  bool failed = false;
};

// One worker's compressor, reset for every piece.
class Deflater {
 public:
  Deflater() {
    if (deflateInit2(&stream_, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  }
  ~Deflater() { deflateEnd(&stream_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  void compress(Piece& piece) {
    const std::size_t size = piece.size;
    auto* data = reinterpret_cast<Bytef*>(piece.input.data());
    piece.crc = static_cast<std::uint32_t>(crc32(0, data + piece.primed, static_cast<uInt>(size)));
    if (deflateReset(&stream_) != Z_OK) throw std::bad_alloc();
    if (piece.primed > 0 && deflateSetDictionary(&stream_, data, static_cast<uInt>(piece.primed)) != Z_OK) {
      throw std::bad_alloc();
    }
    stream_.next_in = data + piece.primed;
    stream_.avail_in = static_cast<uInt>(size);
    // A piece that is not the last ends on a byte boundary with an empty
    // stored block, so that the next piece's blocks can follow it.
    const int flush = piece.last ? Z_FINISH : Z_SYNC_FLUSH;
    piece.output.resize(deflateBound(&stream_, size) + 64);
    std::size_t have = 0;
    for (;;) {
      stream_.next_out = reinterpret_cast<Bytef*>(piece.output.data() + have);
      stream_.avail_out = static_cast<uInt>(piece.output.size() - have);
      const int status = deflate(&stream_, flush);
      if (status == Z_STREAM_ERROR) throw std::bad_alloc();
      have = piece.output.size() - stream_.avail_out;
      if (piece.last ? status == Z_STREAM_END : stream_.avail_out != 0) break;
      piece.output.resize(piece.output.size() * 2);
    }
    piece.output.resize(have);
    piece.input = std::string();
  }

 private:
  z_stream stream_{};
};

// The date and time the entries carry, in the archive's old MS-DOS form.
struct DosTime {
  std::uint16_t time = 0;
  std::uint16_t date = (1 << 5) | 1;  // 1 January 1980
};

DosTime now() {
  DosTime result;
  const std::time_t clock = std::time(nullptr);
  std::tm local{};
  // Each system's thread-safe form of localtime.
#ifdef _WIN32
  const bool known = localtime_s(&local, &clock) == 0;
#else
  const bool known = localtime_r(&clock, &local) != nullptr;
#endif
  if (!known || local.tm_year < 80) return result;
  result.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
  result.date =
      static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
  return result;
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

struct ArchiveWriter::State {
  // What goes to the target, in order: an entry's head, its pieces, its end.
  struct Step {
    enum class Kind { Begin, Data, End } kind;
    std::string name;
    std::shared_ptr<Piece> piece;
  };
  struct Entry {
    std::string name;
    std::uint64_t offset = 0;
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;
  };

  explicit State(text::ByteSink& out) : target(out) {}

  text::ByteSink& target;
  DosTime stamp = now();
  std::size_t inFlightLimit = 4;

  // Shared with the workers.
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::shared_ptr<Piece>> jobs;
  bool stopping = false;
  std::vector<std::thread> workers;

  // The producer's own.
  std::deque<Step> steps;
  std::size_t piecesInFlight = 0;
  bool entryOpen = false;
  std::string gathered;  // the open entry's data not yet cut into a piece
  std::string window;    // the open entry's last 32 KiB before `gathered`

  // The output side, also the producer's.
  std::uint64_t offset = 0;
  std::vector<Entry> entries;
  std::string scratch;

  void work() {
    std::unique_ptr<Deflater> deflater;
    for (;;) {
      std::shared_ptr<Piece> piece;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return !jobs.empty() || stopping; });
        if (stopping) return;
        piece = std::move(jobs.front());
        jobs.pop_front();
      }
      bool failed = false;
      try {
        if (!deflater) deflater = std::make_unique<Deflater>();
        deflater->compress(*piece);
      } catch (...) {
        failed = true;  // only memory can fail here
      }
      std::lock_guard lock(mutex);
      piece->failed = failed;
      piece->done = true;
      changed.notify_all();
    }
  }

  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
      jobs.clear();
      changed.notify_all();
    }
    for (std::thread& worker : workers) {
      if (worker.joinable()) worker.join();
    }
  }

  void send(std::string& bytes) {
    offset += bytes.size();
    target.write(bytes);
    bytes.clear();
  }

  // Cuts the gathered data into a piece primed with the window before it.
  void submit(bool last) {
    auto piece = std::make_shared<Piece>();
    piece->primed = window.size();
    piece->size = gathered.size();
    piece->last = last;
    piece->input.reserve(window.size() + gathered.size());
    piece->input.append(window).append(gathered);
    if (gathered.size() >= kWindowBytes) {
      window.assign(gathered, gathered.size() - kWindowBytes, kWindowBytes);
    } else {
      window.append(gathered);
      if (window.size() > kWindowBytes) window.erase(0, window.size() - kWindowBytes);
    }
    gathered.clear();
    steps.push_back({Step::Kind::Data, {}, piece});
    ++piecesInFlight;
    {
      std::lock_guard lock(mutex);
      jobs.push_back(std::move(piece));
      changed.notify_all();
    }
    emitReady(inFlightLimit);
  }

  // Writes the steps at the front that are ready, and waits for pieces
  // while more than `allowed` are in flight.
  void emitReady(std::size_t allowed) {
    while (!steps.empty()) {
      Step& step = steps.front();
      if (step.kind == Step::Kind::Data) {
        std::unique_lock lock(mutex);
        if (!step.piece->done) {
          if (piecesInFlight <= allowed) return;
          changed.wait(lock, [&] { return step.piece->done; });
        }
      }
      emit(step);
      steps.pop_front();
    }
  }

  void emit(Step& step) {
    switch (step.kind) {
      case Step::Kind::Begin:
        beginOutput(step.name);
        break;
      case Step::Kind::Data: {
        Piece& piece = *step.piece;
        if (piece.failed) throw text::Error(noMemory());
        Entry& entry = entries.back();
        entry.crc = static_cast<std::uint32_t>(crc32_combine(entry.crc, piece.crc, static_cast<z_off_t>(piece.size)));
        entry.size += piece.size;
        entry.compressed += piece.output.size();
        --piecesInFlight;
        send(piece.output);
        break;
      }
      case Step::Kind::End:
        endOutput();
        break;
    }
  }

  void beginOutput(const std::string& name) {
    entries.push_back({name, offset, 0, 0, 0});
    scratch.clear();
    put32(scratch, 0x04034b50);
    put16(scratch, 20);
    put16(scratch, flags(name));
    put16(scratch, 8);
    put16(scratch, stamp.time);
    put16(scratch, stamp.date);
    put32(scratch, 0);  // CRC and sizes follow the data
    put32(scratch, 0);
    put32(scratch, 0);
    put16(scratch, name.size());
    put16(scratch, 0);
    scratch.append(name);
    send(scratch);
  }

  void endOutput() {
    const Entry& entry = entries.back();
    scratch.clear();
    put32(scratch, 0x08074b50);
    put32(scratch, entry.crc);
    if (entry.compressed >= kMax32 || entry.size >= kMax32) {
      put64(scratch, entry.compressed);
      put64(scratch, entry.size);
    } else {
      put32(scratch, entry.compressed);
      put32(scratch, entry.size);
    }
    send(scratch);
  }

  static std::uint16_t flags(const std::string& name) {
    return static_cast<std::uint16_t>(0x0008 | (isAscii(name) ? 0 : 0x0800));
  }

  void writeCentralDirectory() {
    const std::uint64_t start = offset;
    for (const Entry& entry : entries) {
      std::string extra;
      if (entry.size >= kMax32) put64(extra, entry.size);
      if (entry.compressed >= kMax32) put64(extra, entry.compressed);
      if (entry.offset >= kMax32) put64(extra, entry.offset);
      const bool zip64 = !extra.empty();
      scratch.clear();
      put32(scratch, 0x02014b50);
      put16(scratch, (3 << 8) | (zip64 ? 45 : 20));  // made on Unix
      put16(scratch, zip64 ? 45 : 20);
      put16(scratch, flags(entry.name));
      put16(scratch, 8);
      put16(scratch, stamp.time);
      put16(scratch, stamp.date);
      put32(scratch, entry.crc);
      put32(scratch, std::min(entry.compressed, kMax32));
      put32(scratch, std::min(entry.size, kMax32));
      put16(scratch, entry.name.size());
      put16(scratch, zip64 ? extra.size() + 4 : 0);
      put16(scratch, 0);
      put16(scratch, 0);
      put16(scratch, 0);
      put32(scratch, std::uint64_t{0100644} << 16);  // a regular file, rw-r--r--
      put32(scratch, std::min(entry.offset, kMax32));
      scratch.append(entry.name);
      if (zip64) {
        put16(scratch, 0x0001);
        put16(scratch, extra.size());
        scratch.append(extra);
      }
      send(scratch);
    }
    const std::uint64_t end = offset;
    const std::uint64_t count = entries.size();
    scratch.clear();
    if (count >= kMax16 || end - start >= kMax32 || start >= kMax32) {
      put32(scratch, 0x06064b50);
      put64(scratch, 44);
      put16(scratch, (3 << 8) | 45);
      put16(scratch, 45);
      put32(scratch, 0);
      put32(scratch, 0);
      put64(scratch, count);
      put64(scratch, count);
      put64(scratch, end - start);
      put64(scratch, start);
      put32(scratch, 0x07064b50);
      put32(scratch, 0);
      put64(scratch, end);
      put32(scratch, 1);
    }
    put32(scratch, 0x06054b50);
    put16(scratch, 0);
    put16(scratch, 0);
    put16(scratch, std::min<std::uint64_t>(count, kMax16));
    put16(scratch, std::min<std::uint64_t>(count, kMax16));
    put32(scratch, std::min(end - start, kMax32));
    put32(scratch, std::min(start, kMax32));
    put16(scratch, 0);
    send(scratch);
  }
};

ArchiveWriter::ArchiveWriter(text::ByteSink& target, int threads) : state_(std::make_unique<State>(target)) {
  if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  state_->inFlightLimit = 2 * static_cast<std::size_t>(threads) + 2;
  for (int k = 0; k < threads; ++k) state_->workers.emplace_back([state = state_.get()] { state->work(); });
}

ArchiveWriter::~ArchiveWriter() { state_->stop(); }

void ArchiveWriter::beginEntry(std::string_view name) {
  endEntry();
  state_->steps.push_back({State::Step::Kind::Begin, std::string(name), nullptr});
  state_->entryOpen = true;
  state_->emitReady(state_->inFlightLimit);
}

void ArchiveWriter::write(std::string_view bytes) {
  State& s = *state_;
  while (!bytes.empty()) {
    const std::size_t take = std::min(bytes.size(), kPieceBytes - s.gathered.size());
    s.gathered.append(bytes.substr(0, take));
    bytes.remove_prefix(take);
    if (s.gathered.size() == kPieceBytes) s.submit(false);
  }
}

void ArchiveWriter::endEntry() {
  State& s = *state_;
  if (!s.entryOpen) return;
  s.submit(true);
  s.window.clear();
  s.steps.push_back({State::Step::Kind::End, {}, nullptr});
  s.entryOpen = false;
  s.emitReady(s.inFlightLimit);
}

void ArchiveWriter::commit() {
  endEntry();
  State& s = *state_;
  s.emitReady(0);
  s.writeCentralDirectory();
  s.stop();
  s.target.commit();
}

}  // namespace zip
