#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "support/file_bytes.h"

// The same for the paths the window's tests hold as QString.
inline std::string fileBytes(const QString& path) { return fileBytes(path.toStdString()); }
inline void putBytes(const QString& path, std::string_view bytes) { putBytes(path.toStdString(), bytes); }
