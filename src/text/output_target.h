#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/language.h"

// The checks a file to be written passes before anything is written, so
// that a user's command never replaces the data it reads nor waits for ever.
namespace text {

// Whether two paths name one file (fileIdentity); false when either names
// nothing.
bool sameFile(const std::string& first, const std::string& second);

// Throws Error("Cannot create file \"<path>\". It is a device or a pipe, not
// a file" + wayOut) for a path that names neither a file nor nothing: a pipe
// without a reader would hold the write up for ever, and neither can be
// replaced whole. A folder passes: the write names it. wayOut is the front
// end's advice, in the language the error is shown in.
void checkOutputIsAFile(const std::string& path, const Message& wayOut = plain(""));

// The files a window's table was read from or saved to, which its
// documents must not replace under any spelling or link. "Salva dati" may
// write its text table over them again, except over a spreadsheet or GPS
// file it was read from, which the text would replace.
class TableFiles {
 public:
  enum class Kind { TextTable, OtherFormat };
  enum class Output { Table, Document };

  // A new table: none yet.
  void clear() { files_.clear(); }
  void add(const std::string& path, Kind kind);

  // Throws Error as checkOutputIsAFile, or
  // Error("Cannot write \"<path>\" over the table it is made from: choose another name")
  // for a document over one of the files, or
  // Error("Cannot write a text table over \"<path>\", the file the table was read from: choose another name")
  // for "Salva dati" over a file of another format.
  void checkOutput(const std::string& path, Output output) const;

 private:
  struct File {
    std::string path;
    Kind kind;
  };
  std::vector<File> files_;
};

}  // namespace text
