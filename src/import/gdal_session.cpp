#include "import/gdal_internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <ogr_srs_api.h>

#include "import/cell_text.h"

namespace import {

namespace {

// What the readers need of GDAL, set for the reading thread only.
const std::pair<const char*, const char*> kOptions[] = {
    // The first row gives the headers even when GDAL would guess otherwise,
    // and columns get types, so that numbers and dates can be written out
    // as a spreadsheet shows them.
    {"OGR_XLSX_HEADERS", "FORCE"},
    {"OGR_ODS_HEADERS", "FORCE"},
    {"OGR_XLS_HEADERS", "FORCE"},
    {"OGR_XLSX_FIELD_TYPES", "AUTO"},
    {"OGR_ODS_FIELD_TYPES", "AUTO"},
    {"OGR_XLS_FIELD_TYPES", "AUTO"},
    // GDAL stops at 2000 .ods columns, silently but for a warning; a table
    // takes 16384, and more are refused before GDAL reads the sheet.
    {"OGR_ODS_MAX_FIELD_COUNT", "16384"},
    // GPX heights as the third coordinate, as in every other format.
    {"GPX_ELE_AS_25D", "YES"},
    // The LIBKML reader adds a column for each of these whether the file has
    // them or not; an empty name leaves the column out. A placemark's time
    // stamp and time span are the user's data, under names the time columns
    // are found by (and dropped like any other column empty in every row).
    {"LIBKML_TIMESTAMP_FIELD", "timestamp"},
    {"LIBKML_BEGIN_FIELD", "begin"},
    {"LIBKML_END_FIELD", "end"},
    {"LIBKML_ALTITUDEMODE_FIELD", ""},
    {"LIBKML_TESSELLATE_FIELD", ""},
    {"LIBKML_EXTRUDE_FIELD", ""},
    {"LIBKML_VISIBILITY_FIELD", ""},
    {"LIBKML_DRAWORDER_FIELD", ""},
    {"LIBKML_ICON_FIELD", ""},
    // Only local files are read: should any driver follow a link in a file
    // to the network, GDAL's network reader refuses every name.
    {"CPL_VSIL_CURL_ALLOWED_FILENAME", "/nonexistent/pintara-reads-no-url"},
    {"GDAL_HTTP_PROXY", "127.0.0.1:9"},
};

constexpr std::size_t kMaxDetails = 3;

DateTime dateTimeOf(const OGRField& raw) {
  return {raw.Date.Year, raw.Date.Month, raw.Date.Day, raw.Date.Hour, raw.Date.Minute, raw.Date.Second, raw.Date.TZFlag};
}

void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Messages from threads without a session of their own, if GDAL ever
    // reports on one, are dropped rather than printed on the terminal.
    CPLSetErrorHandler(CPLQuietErrorHandler);
    OSRSetPROJEnableNetwork(FALSE);
    GDALAllRegister();
  });
}

}  // namespace

bool readersAvailable() { return true; }

GdalSession::GdalSession() {
  initialiseOnce();
  CPLPushErrorHandlerEx(&GdalSession::collect, this);
  for (const auto& [key, value] : kOptions) {
    const char* old = CPLGetThreadLocalConfigOption(key, nullptr);
    saved_.emplace_back(key, old ? std::optional<std::string>(old) : std::nullopt);
    CPLSetThreadLocalConfigOption(key, value);
  }
}

GdalSession::~GdalSession() {
  for (const auto& [key, value] : saved_) CPLSetThreadLocalConfigOption(key.c_str(), value ? value->c_str() : nullptr);
  CPLPopErrorHandler();
}

void CPL_STDCALL GdalSession::collect(CPLErr level, CPLErrorNum, const char* message) {
  auto* session = static_cast<GdalSession*>(CPLGetErrorHandlerUserData());
  if (!session || level == CE_Debug || level == CE_None) return;
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '.')) text.pop_back();
  auto& list = level == CE_Warning ? session->warnings_ : session->failures_;
  // GDAL repeats itself; each message is kept once.
  if (text.empty() || list.size() >= 64 || std::find(list.begin(), list.end(), text) != list.end()) return;
  list.push_back(std::move(text));
}

std::string GdalSession::details() const {
  const auto& list = failures_.empty() ? warnings_ : failures_;
  if (list.empty()) return "";
  std::string text = " (GDAL: ";
  for (std::size_t i = 0; i < list.size() && i < kMaxDetails; ++i) text += (i ? "; " : "") + list[i];
  if (list.size() > kMaxDetails) text += "; ...";
  return text + ")";
}

Dataset openVector(const std::string& path, const std::vector<const char*>& drivers,
                   const std::vector<std::string>& options) {
  std::vector<const char*> allowed = drivers;
  allowed.push_back(nullptr);
  std::vector<const char*> given;
  for (const std::string& option : options) given.push_back(option.c_str());
  given.push_back(nullptr);
  return Dataset(GDALDataset::Open(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY | GDAL_OF_VERBOSE_ERROR,
                                   allowed.data(), given.data(), nullptr));
}

bool streamFile(const std::string& name, const std::function<bool(std::string_view)>& feed) {
  VSILFILE* file = VSIFOpenL(name.c_str(), "rb");
  if (!file) return false;
  std::string piece(std::size_t{1} << 20, '\0');
  for (std::size_t got; (got = VSIFReadL(piece.data(), 1, piece.size(), file)) > 0;) {
    if (!feed(std::string_view(piece.data(), got))) break;
  }
  VSIFCloseL(file);
  return true;
}

std::string_view fieldText(OGRFeature& feature, int field, const OGRFieldDefn& definition, char* buffer) {
  const OGRField& raw = *feature.GetRawFieldRef(field);
  switch (definition.GetType()) {
    case OFTInteger:
      if (definition.GetSubType() == OFSTBoolean) return raw.Integer ? "TRUE" : "FALSE";
      return integerText(raw.Integer, buffer);
    case OFTInteger64:
      return integerText(raw.Integer64, buffer);
    case OFTReal:
      return numberText(raw.Real, buffer);
    case OFTDate:
      return dateText(dateTimeOf(raw), buffer);
    case OFTTime:
      return timeText(dateTimeOf(raw), buffer);
    case OFTDateTime:
      return dateTimeText(dateTimeOf(raw), buffer);
    case OFTString:
      return raw.String;
    default:
      return feature.GetFieldAsString(field);
  }
}

text::Message damaged(const GdalSession& session) {
  return text::msg("import", "È danneggiato%1").arg(session.details());
}

text::Message noPoints() { return text::msg("import", "Non contiene punti"); }

void checkReadable(const std::string& path) {
  // Opened without waiting, in case the name is a pipe nobody writes to.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) cannotOpen(path, errno);
  struct stat status {};
  const bool known = ::fstat(fd, &status) == 0;
  const int error = errno;
  ::close(fd);
  if (!known) cannotOpen(path, error);
  if (S_ISDIR(status.st_mode)) cannotOpen(path, EISDIR);
  if (!S_ISREG(status.st_mode)) cannotRead(path, text::msg("import", "Non è un file regolare"));
}

}  // namespace import
