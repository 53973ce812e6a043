#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ui/recording_prompts.h"
#include "ui/window/MenuGE.h"

// The real window, shown offscreen with scripted prompts, and a folder for
// the files a test writes: what every window test starts from.
struct WindowUnderTest {
  // A test's init() calls it first; false when the window could not be shown.
  bool startWindow() {
    prompts_ = std::make_unique<RecordingPrompts>();
    window_ = std::make_unique<TMenuGEN>(prompts_.get());
    QApplication::setQuitOnLastWindowClosed(false);
    window_->show();
    dir_ = std::make_unique<QTemporaryDir>();
    return QTest::qWaitForWindowExposed(window_.get()) && dir_->isValid();
  }
  void stopWindow() {
    window_.reset();
    prompts_.reset();
    dir_.reset();
  }

  std::unique_ptr<RecordingPrompts> prompts_;
  std::unique_ptr<TMenuGEN> window_;
  std::unique_ptr<QTemporaryDir> dir_;
};
