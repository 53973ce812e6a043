#include "ui/window/bar_progress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <algorithm>

void BarProgress::setMaximum(int maximum) {
  maximum_ = maximum;
  show();
}

void BarProgress::setValue(int value) {
  value_ = value;
  show();
  // A step every 50 rows would repaint twenty thousand times in a million
  // rows, which costs more than the command itself; once a frame is enough
  // for the eye.
  if (sincePaint_.isValid() && sincePaint_.elapsed() < kFrameMilliseconds && value_ < maximum_) return;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  sincePaint_.start();
}

void BarProgress::show() {
  // A Qt bar whose range is empty turns into a busy indicator; a command's
  // maximum of 0 or -1 means "full once the value reaches it".
  if (maximum_ <= 0) {
    bar_.setRange(0, 1);
    bar_.setValue(value_ >= maximum_ ? 1 : 0);
  } else {
    bar_.setRange(0, maximum_);
    bar_.setValue(std::clamp(value_, 0, maximum_));
  }
}
