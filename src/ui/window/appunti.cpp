#include "ui/window/appunti.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <optional>
#include <string>
#include <utility>

#include "ui/dialogs/prompts.h"
#include "ui/window/cronologia_finestra.h"
#include "ui/window/griglia.h"

namespace {

const std::string kNessunTesto = "Negli appunti non c'è testo da incollare";
const std::string kSelezionaCella = "Seleziona la cella in cui incollare";
const std::string kTroppoDaCopiare = "Selezione troppo grande da copiare: al massimo 256 MB di testo";
const std::string kTroppoGrande = "Modifica troppo grande per poterla annullare: al massimo 512 MB alla volta";

}  // namespace

Appunti::Appunti(const table::Table& tabella, const Griglia& griglia, CronologiaFinestra& cronologia,
                 Prompts& prompts)
    : tabella_(tabella), griglia_(griglia), cronologia_(cronologia), prompts_(prompts) {}

bool Appunti::copia() {
  const std::optional<edit::Selection> scelta = griglia_.selezione();
  if (!scelta) return false;
  const std::optional<std::string> text = edit::copyText(tabella_, scelta->block, kMassimoCopia);
  if (!text) {
    prompts_.info(kTroppoDaCopiare);
    return false;
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
  return true;
}

void Appunti::cancella() {
  if (const std::optional<edit::Selection> scelta = griglia_.selezione()) {
    modifica(edit::planClear(tabella_, *scelta, cronologia_.storia().budget()));
  }
}

void Appunti::incolla() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasText()) {
    prompts_.info(kNessunTesto);
    return;
  }
  std::string text;
  {
    QString held = data->text();
    // A NUL is no text: what the clipboard holds is binary data.
    if (held.contains(QChar(u'\0'))) {
      prompts_.info(kNessunTesto);
      return;
    }
    if (static_cast<std::size_t>(held.size()) > cronologia_.storia().budget()) {
      prompts_.info(kTroppoGrande);
      return;
    }
    text = held.toStdString();
  }
  modifica(edit::planPaste(tabella_, std::move(text), griglia_.selezione(), cronologia_.storia().budget()));
}

void Appunti::modifica(edit::BlockEdit modifica) {
  switch (modifica.outcome) {
    case edit::EditOutcome::Done:
      cronologia_.modificaCelle(std::move(modifica));
      return;
    case edit::EditOutcome::Unchanged:
      return;
    case edit::EditOutcome::NoCellChosen:
      prompts_.info(kSelezionaCella);
      return;
    case edit::EditOutcome::TooBigToUndo:
      prompts_.info(kTroppoGrande);
      return;
  }
}
