#pragma once

#include <string_view>

namespace text {
class ByteSink;
}

namespace kml {

// The files of a KMZ archive, written one after the other: each file's
// bytes go to the sink that starting it returns, until the next file starts.
class Archive {
 public:
  virtual ~Archive() = default;
  virtual text::ByteSink& startFile(std::string_view name) = 0;
};

}  // namespace kml
