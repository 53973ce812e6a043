#pragma once

#include <string>

#include "cli/arguments.h"

namespace cli {

// --preview: the map of the table's run as the window draws it, at
// --size, over --background when one is given (its tiles fetched and waited
// for), written as PNG with its world file beside it. Returns what standard
// error should say (the background not available, and why), empty when
// nothing. Throws UsageError and text::Error; text::Error too in a build
// without pictures.
std::string writePreview(const Arguments& arguments, const std::string& tablePath);

}  // namespace cli
