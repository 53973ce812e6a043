#include "cli/preview.h"
#include "text/error.h"

namespace cli {

std::string writePreview(const Arguments&, const std::string&) {
  throw text::Error("Pictures (--preview) are not available in this build: it has no Qt");
}

}  // namespace cli
