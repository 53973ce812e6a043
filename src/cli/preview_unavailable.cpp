/*
 * Builds without Qt link this writePreview, so --preview always throws a text::Error.
 */
#include "cli/preview.h"
#include "text/error.h"

namespace cli {

std::string writePreview(const Arguments&, const std::string&) {
  throw text::Error(text::msg("cli", "Le immagini (--preview) non sono disponibili in questa versione: è senza Qt"));
}

}  // namespace cli
