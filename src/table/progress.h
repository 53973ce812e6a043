#pragma once

namespace table {

// Where a long command (open, save, KML run) reports how far it has got.
// The window moves its bar and repaints at each call; the core never waits on it.
class Progress {
 public:
  virtual ~Progress() = default;
  virtual void setMaximum(int maximum) = 0;
  virtual void setValue(int value) = 0;
};

}  // namespace table
