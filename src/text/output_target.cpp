/*
 * Refuses output paths that are devices or pipes, or that name a file a table was read from.
 */
#include "text/output_target.h"

#include "text/error.h"
#include "text/file_system.h"

namespace text {

bool sameFile(const std::string& first, const std::string& second) {
  const std::optional<FileIdentity> one = fileIdentity(first);
  // Both paths must be identified; checking the first keeps two missing paths from counting as the
  // same file.
  return one && one == fileIdentity(second);
}

void checkOutputIsAFile(const std::string& path, const Message& wayOut) {
  if (pathKind(path) != PathKind::Other) return;
  throw Error(cannotCreateFile(path, msg("text", "È un dispositivo o una pipe, non un file%1").arg(wayOut)));
}

void TableFiles::add(const std::string& path, Kind kind) {
  for (const File& file : files_) {
    // Matches the same path text and kind only; two spellings of one file are both kept, and
    // sameFile later matches either.
    if (file.path == path && file.kind == kind) return;
  }
  files_.push_back({path, kind});
}

void TableFiles::checkOutput(const std::string& path, Output output) const {
  checkOutputIsAFile(path);
  for (const File& file : files_) {
    // A table output may go over a text-table source; a document output may go over none.
    if (output == Output::Table && file.kind == Kind::TextTable) continue;
    if (!sameFile(path, file.path)) continue;
    if (output == Output::Document) {
      throw Error(msg("text", "Impossibile scrivere \"%1\" sopra la tabella da cui è fatto: scegli un altro nome").arg(path));
    }
    throw Error(msg("text", "Impossibile scrivere una tabella di testo sopra \"%1\", il file da cui la tabella è stata letta: "
                    "scegli un altro nome")
                    .arg(path));
  }
}

}  // namespace text
