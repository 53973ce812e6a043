#pragma once

#include <cstddef>
#include <deque>
#include <functional>

class QWidget;
class Griglia;
class Prompts;
class TableModel;

// Runs the window's commands as the event loop would: one at a time, the
// grid's cell editor closed and its edits refused meanwhile, a failure
// shown in the error box, a close request kept until the command has ended.
class EsecutoreComandi {
 public:
  EsecutoreComandi(QWidget& finestra, Griglia& griglia, TableModel& modello, Prompts& prompts);

  void esegui(const std::function<void()>& comando);
  // The same for a shortcut: pressed while a command runs, it runs after it.
  void eseguiDaTastiera(const std::function<void()>& comando);
  bool inCorso() const { return inCorso_; }

  // A close asked for while a command runs waits for it: true when it has
  // to, and the window closes once the command has ended.
  bool rimandaChiusura();

 private:
  // Shortcuts pressed while a command runs wait for it; more than a handful
  // would be keys held down, not the user's intent.
  static constexpr std::size_t kComandiInAttesa = 8;

  QWidget& finestra_;
  Griglia& griglia_;
  TableModel& modello_;
  Prompts& prompts_;
  bool inCorso_ = false;
  bool chiusuraChiesta_ = false;
  std::deque<std::function<void()>> inAttesa_;
};
