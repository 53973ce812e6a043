#pragma once

// What the spreadsheet and GPS readers share; only for builds with GDAL.

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/readers_internal.h"

namespace import {

// One read on this thread. GDAL is registered the first time (once per
// process, whatever the thread), its messages are collected here instead of
// printed, and the options the readers need hold for this thread only, so
// that files can be read on several threads at once.
class GdalSession {
 public:
  GdalSession();
  ~GdalSession();
  GdalSession(const GdalSession&) = delete;
  GdalSession& operator=(const GdalSession&) = delete;

  bool failed() const { return !failures_.empty(); }
  // GDAL's failures, or else its warnings, for the end of a message:
  // " (GDAL: first; second)", or "" when it said nothing.
  std::string details() const;

 private:
  static void CPL_STDCALL collect(CPLErr level, CPLErrorNum number, const char* message);

  std::vector<std::string> failures_;
  std::vector<std::string> warnings_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The reasons every GPS or GIS reader gives: "It is damaged" with GDAL's
// details, "It holds no points".
text::Message damaged(const GdalSession& session);
text::Message noPoints();

struct DatasetClose {
  void operator()(GDALDataset* dataset) const { GDALClose(dataset); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetClose>;

// Opens a vector file with one of the named drivers only, so that a file of
// another kind under a known extension is refused rather than guessed at;
// with the driver's open options, as "KEY=VALUE".
Dataset openVector(const std::string& path, const std::vector<const char*>& drivers,
                   const std::vector<std::string>& options = {});

// Checks that the file can be opened and is a regular file, with the message
// the text tables give ("Cannot open file "…". No such file or directory").
void checkReadable(const std::string& path);

// Streams a file, or a part of an archive through /vsizip/, to feed in
// pieces of 1 MiB until feed returns false or the file ends. False when it
// cannot be opened.
bool streamFile(const std::string& name, const std::function<bool(std::string_view)>& feed);

// A GPX file: a row for each waypoint, route point and track point.
table::OpenedTable readGpxFile(const std::string& path, table::Progress* progress);

// A field of a feature as its text: numbers, dates and booleans as
// cell_text.h writes them, texts as they are. The view lives in buffer, of
// kCellTextRoom bytes, or in the feature.
std::string_view fieldText(OGRFeature& feature, int field, const OGRFieldDefn& definition, char* buffer);

}  // namespace import
