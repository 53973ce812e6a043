/*
 * Runs one command at a time. esegui commits any open cell edit, locks the model, runs the command
 * and shows a thrown std::exception in the error box. It then runs the shortcuts queued meanwhile
 * and carries out a close that rimandaChiusura deferred.
 */
#include "ui/window/esecutore_comandi.h"

#include <QWidget>
#include <exception>

#include "text/error.h"
#include "ui/common/lingue.h"
#include "ui/common/on_exit.h"
#include "ui/dialogs/prompts.h"
#include "ui/window/griglia.h"
#include "ui/window/table_model.h"

EsecutoreComandi::EsecutoreComandi(QWidget& finestra, Griglia& griglia, TableModel& modello, Prompts& prompts)
    : finestra_(finestra), griglia_(griglia), modello_(modello), prompts_(prompts) {}

void EsecutoreComandi::esegui(const std::function<void()>& comando) {
  // Commands never nest: input waits during a long command's progress steps,
  // and anything else that tries is turned away.
  if (inCorso_) return;
  griglia_.confermaModifica();
  inCorso_ = true;
  modello_.setLocked(true);
  {
    // The flag and the lock are cleared on leaving the block, including when something not derived
    // from std::exception escapes.
    OnExit done([this] {
      inCorso_ = false;
      modello_.setLocked(false);
    });
    try {
      comando();
    } catch (const std::exception& failure) {
      prompts_.error(text::errorBoxText(text::innermostMessage(failure, linguaInstallata().nucleo())));
    }
  }
  // Queued commands run only after the flag has cleared, each through esegui again, so they run in
  // the order they were pressed.
  while (!inAttesa_.empty()) {
    std::function<void()> next = std::move(inAttesa_.front());
    inAttesa_.pop_front();
    esegui(next);
  }
  if (chiusuraChiesta_) {
    chiusuraChiesta_ = false;
    finestra_.close();
  }
}

void EsecutoreComandi::eseguiDaTastiera(const std::function<void()>& comando) {
  if (!inCorso_) {
    esegui(comando);
  } else if (inAttesa_.size() < kComandiInAttesa) {
    inAttesa_.push_back(comando);
  }
}

bool EsecutoreComandi::rimandaChiusura() {
  if (!inCorso_) return false;
  chiusuraChiesta_ = true;
  return true;
}
