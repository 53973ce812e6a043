#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/row_places.h"
#include "import/text_mender.h"
#include "table/table.h"
#include "table/table_file.h"

namespace import {

// The table a GPS or GIS file's reader fills a row at a time: every text
// made valid UTF-8 as it comes in (and counted), each row's place in the
// file kept for reports, the rows grown as they come.
class ImportedTable {
 public:
  ImportedTable(const std::string& path, const std::vector<std::string>& headers, Mending mending);

  // A cell of the row being written.
  void set(int column, std::string_view text);
  // Ends the row being written, at that place of the file.
  void endRow(const kml::RowPlace& place);

  int rows() const { return rows_; }
  int columnCount() const { return table_.columnCount(); }
  const std::string& header(int column) const { return table_.header(column); }

  // The opened table, without the columns dropped when nothing was written
  // in them (dropWhenEmpty, per column).
  table::OpenedTable finish(const std::vector<bool>& dropWhenEmpty);

 private:
  const std::string& path_;
  table::Table table_;
  TextMender mend_;
  std::vector<bool> used_;
  std::shared_ptr<RowPlaceRuns> places_ = std::make_shared<RowPlaceRuns>();
  int rows_ = 0;
};

}  // namespace import
