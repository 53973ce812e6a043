#pragma once

#include <QElapsedTimer>

#include "table/progress.h"

class QProgressBar;

// The long commands' progress shown on the window's bar. At each step the
// window repaints, and only repaints: user input waits until the command has
// ended, so nothing can change the table or the options under it.
class BarProgress : public table::Progress {
 public:
  explicit BarProgress(QProgressBar& bar) : bar_(bar) {}

  void setMaximum(int maximum) override;
  void setValue(int value) override;

  // What the commands set, which the bar cannot always hold as it is
  // (a maximum of 0 or -1).
  int maximum() const { return maximum_; }
  int value() const { return value_; }

 private:
  void show();

  static constexpr int kFrameMilliseconds = 16;

  QProgressBar& bar_;
  int maximum_ = 0;
  int value_ = 0;
  QElapsedTimer sincePaint_;  // since pending events were last processed
};
