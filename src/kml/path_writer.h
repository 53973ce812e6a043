#pragma once

#include "kml/options.h"
#include "kml/row_values.h"

namespace kml {

// Joined-points mode: the rows become line-string paths named Percorso_1,
// Percorso_2, ... Exactly one path is open from openFirst() to closeLast();
// with cutting on, a row whose first-column integer is not followed by that
// integer plus 1 ends its path, and the next row starts a new one.
//
// Out is table::LineList or kml::ByteCounter. Writing to a LineList throws
// table::Error when the cut meets a first-column text that is not an
// integer; counting takes such a text as no cut, since the run ends there.
class PathWriter {
 public:
  PathWriter(const Options& options, const RowValues& values, int rowCount);

  template <class Out>
  void openFirst(Out& out);
  template <class Out>
  void row(Out& out, int row);
  template <class Out>
  void closeLast(Out& out);

  // The path counter goes back to 0 after every folder head, in both modes.
  void reset() { counter_ = 0; }
  int pathCount() const { return counter_; }

 private:
  template <class Out>
  void open(Out& out, StylePlace place, int styleRow);
  template <class Out>
  void close(Out& out);
  template <class Out>
  bool cutAfter(int row) const;

  const RowValues& values_;
  bool altitudeColumn_;
  bool cutting_;
  int rowCount_;     // read once when the run starts
  int counter_ = 0;  // paths opened so far
};

}  // namespace kml
