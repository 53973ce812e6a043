/*
 * Copy writes the grid's selected block to the clipboard as text, capped at kMassimoCopia. Paste
 * reads the clipboard's text, turns away binary or oversized data, and asks the editing layer to
 * plan the edit. Clear plans the emptying of the selection. Paste and clear then go through
 * modifica, which either records the planned edit in the window's history or shows the user why it
 * was refused.
 */
#include "ui/window/appunti.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <optional>
#include <string>
#include <utility>

#include "ui/dialogs/prompts.h"
#include "ui/window/cronologia_finestra.h"
#include "ui/window/griglia.h"

namespace {

// Said in the installed language.
constexpr const char* kNessunTesto = QT_TRANSLATE_NOOP("Appunti", "Negli appunti non c'è testo da incollare");
constexpr const char* kSelezionaCella = QT_TRANSLATE_NOOP("Appunti", "Seleziona la cella in cui incollare");
constexpr const char* kTroppoDaCopiare =
    QT_TRANSLATE_NOOP("Appunti", "Selezione troppo grande da copiare: al massimo 256 MB di testo");
constexpr const char* kTroppoGrande =
    QT_TRANSLATE_NOOP("Appunti", "Modifica troppo grande per poterla annullare: al massimo 512 MB alla volta");

// The lookup uses the "Appunti" context at each call, so messages follow the language installed at
// that moment.
std::string detto(const char* text) { return QCoreApplication::translate("Appunti", text).toStdString(); }

}  // namespace

Appunti::Appunti(const table::Table& tabella, const Griglia& griglia, CronologiaFinestra& cronologia,
                 Prompts& prompts)
    : tabella_(tabella), griglia_(griglia), cronologia_(cronologia), prompts_(prompts) {}

bool Appunti::copia() {
  const std::optional<edit::Selection> scelta = griglia_.selezione();
  if (!scelta) return false;
  // No text comes back when the block would exceed kMassimoCopia, and the clipboard then stays as
  // it was.
  const std::optional<std::string> text = edit::copyText(tabella_, scelta->block, kMassimoCopia);
  if (!text) {
    prompts_.info(detto(kTroppoDaCopiare));
    return false;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
  return true;
}

void Appunti::cancella() {
  if (const std::optional<edit::Selection> scelta = griglia_.selezione()) {
    // The history's budget lets the planner refuse an edit whose undo step would not fit.
    modifica(edit::planClear(tabella_, *scelta, cronologia_.storia().budget()));
  }
}

void Appunti::incolla() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) {
    prompts_.info(detto(kNessunTesto));
    return;
  }
  std::string text;
  {
    QString held = data->text();
    // A NUL is no text: what the clipboard holds is binary data.
    if (held.contains(QChar(u'\0'))) {
      prompts_.info(detto(kNessunTesto));
      return;
    }
    // The size check comes before the conversion, so an oversized text is never copied into a
    // std::string.
    if (static_cast<std::size_t>(held.size()) > cronologia_.storia().budget()) {
      prompts_.info(detto(kTroppoGrande));
      return;
    }
    text = held.toStdString();
  }
  modifica(edit::planPaste(tabella_, std::move(text), griglia_.selezione(), cronologia_.storia().budget()));
}

void Appunti::modifica(edit::BlockEdit modifica) {
  // Only Done reaches the history; an Unchanged edit passes silently, without a message.
  switch (modifica.outcome) {
    case edit::EditOutcome::Done:
      cronologia_.modificaCelle(std::move(modifica));
      return;
    case edit::EditOutcome::Unchanged:
      return;
    case edit::EditOutcome::NoCellChosen:
      prompts_.info(detto(kSelezionaCella));
      return;
    case edit::EditOutcome::TooBigToUndo:
      prompts_.info(detto(kTroppoGrande));
      return;
  }
}
