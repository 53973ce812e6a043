#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_reader.h"

namespace table {

class Progress;
class Table;

// Where the rows of a table read from a file stand in it, for reports: the
// line (or the sheet's row) the user finds each row at. Kept as the rows
// where the step from row to line changes, so that a file of one line per
// row costs one entry whatever its length.
class RowLines {
 public:
  // Rows are added in order from 0.
  void add(int row, std::int64_t line);
  // The line of a row; the row's number counted from 1 when none was added.
  std::int64_t lineOf(int row) const;

 private:
  struct Step {
    int row;
    std::int64_t offset;  // line - row from this row on
  };
  std::vector<Step> steps_;
};

// The rows a KML run reads, a batch at a time: the window's table, or a
// table file read as it goes by.
class RowSource {
 public:
  virtual ~RowSource() = default;

  virtual int columnCount() const = 0;
  virtual const std::string& header(int column) const = 0;

  // Makes rows first .. first + count - 1 readable and returns how many of
  // them there are (fewer at the end). Rows are asked for in order, and the
  // rows before `first` may be forgotten.
  virtual int load(int first, int count) = 0;
  // A cell of a loaded row; the empty text outside the table.
  virtual std::string_view cell(int column, int row) const = 0;
  // The number the user knows a loaded row by, for reports: its line in the
  // file (see TableReader::lineNumber), or, for a table made in the window, its
  // row number as the grid shows it, counted from 1.
  virtual std::int64_t lineNumber(int row) const { return std::int64_t{row} + 1; }
  // Whether every cell of a loaded row is empty or blanks only
  // (text::isBlankText): a row that places nothing and is no problem.
  virtual bool isBlankRow(int row) const;

  // Back to the first row, for another pass.
  virtual void rewind() = 0;

  // The number of rows, when it is known before they are read.
  virtual std::optional<int> rowCount() const = 0;

  // Every row is readable at any time, without load(): a run may take the
  // rows in any order.
  virtual bool holdsEveryRow() const { return false; }
};

// A table in memory, as it stands; with the lines its rows were read from,
// when it was read from a file, for reports.
class TableRows : public RowSource {
 public:
  explicit TableRows(const Table& table, const RowLines* lines = nullptr);

  int columnCount() const override;
  const std::string& header(int column) const override;
  int load(int first, int count) override;
  std::string_view cell(int column, int row) const override;
  std::int64_t lineNumber(int row) const override;
  void rewind() override {}
  std::optional<int> rowCount() const override;
  bool holdsEveryRow() const override { return true; }

 private:
  const Table& table_;
  const RowLines* lines_;
};

// A table file read by a TableReader, holding only the rows loaded last.
// Progress follows the bytes read: maximum the file's size in KiB.
class FileRows : public RowSource {
 public:
  explicit FileRows(const std::string& path, Progress* progress = nullptr, ReadChoice choice = {});
  explicit FileRows(text::InMemory bytes, ReadChoice choice = {});

  const TableReader& reader() const { return reader_; }

  int columnCount() const override { return reader_.columnCount(); }
  const std::string& header(int column) const override;
  int load(int first, int count) override;
  std::string_view cell(int column, int row) const override;
  std::int64_t lineNumber(int row) const override;
  bool isBlankRow(int row) const override;
  void rewind() override;
  std::optional<int> rowCount() const override { return std::nullopt; }

 private:
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  void keepFrom(int first);
  void store(const std::vector<std::string_view>& fields, std::int64_t line);

  TableReader reader_;
  Progress* progress_ = nullptr;
  int first_ = 0;      // the first row held
  int held_ = 0;       // rows held
  bool atEnd_ = false;
  std::string text_;         // the cells of the rows held
  std::vector<Span> cells_;  // columnCount() per row held
  std::vector<std::int64_t> lines_;  // per row held, its line in the file
  std::vector<char> blank_;          // per row held, whether it is blank
  std::string spareText_;
  std::vector<Span> spareCells_;
};

}  // namespace table
