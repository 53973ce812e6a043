#include "cli/convert.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <thread>

#include "kml/document_writer.h"
#include "kml/roles.h"
#include "table/error.h"
#include "table/integer.h"
#include "table/progress.h"
#include "table/table_file.h"
#include "table/text_file.h"

namespace cli {

namespace {

// Big enough that write calls cost nothing, small enough to stay in cache.
constexpr std::size_t kFlushBytes = 4u << 20;

std::string lowerTrimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::string quotedHeaders(const table::Table& t) {
  std::string list;
  for (int c = 0; c < t.columnCount(); ++c) {
    if (c > 0) list += ", ";
    list += "'" + t.header(c) + "'";
  }
  return list.empty() ? "none" : list;
}

std::string requireHeader(const table::Table& t, const std::string& header, std::string_view option) {
  for (int c = 0; c < t.columnCount(); ++c) {
    if (t.header(c) == header) return header;
  }
  throw UsageError(std::string(option) + ": no column is headed '" + header +
                   "'; the headers are " + quotedHeaders(t));
}

std::string findHeader(const table::Table& t, std::initializer_list<std::string_view> names,
                       std::string_view option) {
  for (int c = 0; c < t.columnCount(); ++c) {
    std::string key = lowerTrimmed(t.header(c));
    for (std::string_view name : names) {
      if (key == name) return t.header(c);
    }
  }
  std::string accepted;
  for (std::string_view name : names) accepted += (accepted.empty() ? "" : ", ") + std::string(name);
  throw UsageError(std::string(option) + " not given and no column is headed " + accepted +
                   "; the headers are " + quotedHeaders(t));
}

kml::RoleSelection selectRoles(const table::Table& t, const Arguments& a) {
  kml::RoleSelection selection;
  selection.latitude = a.latitude ? requireHeader(t, *a.latitude, "--lat")
                                  : findHeader(t, {"lat", "latitude", "latitudine"}, "--lat");
  selection.longitude =
      a.longitude ? requireHeader(t, *a.longitude, "--lon")
                  : findHeader(t, {"lon", "lng", "long", "longitude", "longitudine"}, "--lon");
  if (a.altitude) selection.altitude = requireHeader(t, *a.altitude, "--alt");
  if (a.description) selection.description = requireHeader(t, *a.description, "--desc");
  if (a.colourColumn) selection.colour = requireHeader(t, *a.colourColumn, "--color-column");
  return selection;
}

// The run would meet a bad first-column text part-way through; finding it
// first, in the run's own order (row 1, row 0, row 2, ...), keeps standard
// output free of half a document and gives the run's message.
void checkCutColumn(const table::Table& t) {
  int rows = t.rowCount();
  if (rows < 2) return;
  table::toInteger(t.cell(0, 1));
  table::toInteger(t.cell(0, 0));
  for (int r = 2; r < rows; ++r) table::toInteger(t.cell(0, r));
}

class Output {
 public:
  explicit Output(const std::string& path) {
    if (path != "-") file_.emplace(path);
  }
  void write(std::string_view bytes) {
    if (file_) {
      file_->write(bytes);
      return;
    }
    while (!bytes.empty()) {
      ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        throw table::Error("Stream write error");
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  void commit() {
    if (file_) file_->commit();
  }

 private:
  std::optional<table::AtomicFile> file_;
};

// Writes full batches on a thread of its own, so that the kernel copies one
// batch while the next is built: on two cores that hides most of the write.
class BackgroundWriter {
 public:
  explicit BackgroundWriter(Output& output) : output_(output) {
    for (table::LineList& spare : spares_) {
      spare.reserve(kFlushBytes + (1u << 20));
      free_.push_back(&spare);
    }
    thread_ = std::thread([this] { work(); });
  }
  ~BackgroundWriter() {
    finish(false);
  }

  // Hands over the batch and gives back an empty list to build the next in.
  void hand(table::LineList& batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !free_.empty() || error_; });
    rethrow();
    table::LineList* spare = free_.back();
    free_.pop_back();
    std::swap(*spare, batch);
    full_.push_back(spare);
    changed_.notify_all();
  }

  // Waits until everything handed over is written.
  void finish(bool report = true) {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
      changed_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    if (report) rethrow();
  }

 private:
  void rethrow() {
    if (error_) std::rethrow_exception(error_);
  }

  void work() {
    for (;;) {
      table::LineList* batch;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !full_.empty() || done_; });
        if (full_.empty()) return;
        batch = full_.front();
        full_.pop_front();
      }
      std::exception_ptr error;
      try {
        output_.write(batch->text());
      } catch (...) {
        error = std::current_exception();
      }
      batch->clear();
      std::lock_guard lock(mutex_);
      free_.push_back(batch);
      if (error && !error_) error_ = error;
      changed_.notify_all();
      if (error_) return;
    }
  }

  Output& output_;
  table::LineList spares_[2];
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<table::LineList*> free_;
  std::deque<table::LineList*> full_;
  bool done_ = false;
  std::exception_ptr error_;
  std::thread thread_;
};

}  // namespace

void convert(const Arguments& arguments, table::Progress* reading, table::Progress* writing) {
  table::OpenedTable opened = table::readTableFile(arguments.table, reading);
  const table::Table& t = opened.table;

  kml::Options options = arguments.options;
  options.layerName = arguments.layer ? *arguments.layer : opened.layerName;
  kml::ColumnRoles roles = kml::resolveRoles(t, selectRoles(t, arguments));
  if (options.mode == kml::Mode::JoinedPoints && options.cutting == kml::Cutting::On) {
    checkCutColumn(t);
  }

  Output output(arguments.output ? *arguments.output : defaultOutput(arguments.table));
  {
    BackgroundWriter background(output);
    table::LineList buffer;
    buffer.reserve(kFlushBytes + (1u << 20));
    kml::DocumentWriter writer(t, options, roles, buffer);

    int rows = t.rowCount();
    if (writing) writing->setMaximum(rows);
    writer.begin();
    for (int r = 0; r < rows; ++r) {
      writer.row(r);
      if (buffer.text().size() >= kFlushBytes) {
        background.hand(buffer);
        if (writing) writing->setValue(r);
      }
    }
    writer.end();
    background.hand(buffer);
    background.finish();
    if (writing) writing->setValue(rows);
  }
  output.commit();
}

}  // namespace cli
