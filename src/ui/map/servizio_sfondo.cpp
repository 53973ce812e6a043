/*
 * Asks for a custom tile service: three fields for the address, the WMS layer and the credit,
 * filled from the current background only when it is an XYZ or WMS one, plus a warning label that
 * starts hidden. sfondo() turns the trimmed fields into a background through Sfondo::servizio. OK
 * accepts the dialog only when that background is active; otherwise it shows the warning and keeps
 * the dialog open.
 */
#include "ui/map/servizio_sfondo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/map/modulo_dialogo.h"

namespace {

constexpr Caption kCaptions[] = {
    {"TServizioSfondo", QT_TRANSLATE_NOOP("DialoghiMappa", "Altro servizio")},
    {"Indirizzo_LAB", QT_TRANSLATE_NOOP("DialoghiMappa", "Indirizzo (XYZ con {z}/{x}/{y}, o WMS GetMap):")},
    {"Strato_LAB", QT_TRANSLATE_NOOP("DialoghiMappa", "Strato WMS:")},
    {"Attribuzione_LAB", QT_TRANSLATE_NOOP("DialoghiMappa", "Attribuzione:")},
    {"Avviso_LAB", QT_TRANSLATE_NOOP("DialoghiMappa", "Serve un modello con {z}, {x} e {y}, o un indirizzo WMS con il suo strato")},
};

// Captions come from this file's table and use the DialoghiMappa context shared with the other map
// dialogs.
QString caption(const char* control, text::Language lingua) { return didascalia(kCaptions, control, lingua); }

}  // namespace

TServizioSfondo::TServizioSfondo(const Sfondo& attuale, text::Language lingua, QWidget* parent)
    : QDialog(parent),
      lingua_(lingua),
      indirizzo_(new QLineEdit(this)),
      strato_(new QLineEdit(this)),
      attribuzione_(new QLineEdit(this)),
      avviso_(new QLabel(this)) {
  setObjectName(QStringLiteral("TServizioSfondo"));
  setWindowTitle(caption("TServizioSfondo", lingua));
  indirizzo_->setObjectName(QStringLiteral("Indirizzo_TXT"));
  strato_->setObjectName(QStringLiteral("Strato_TXT"));
  attribuzione_->setObjectName(QStringLiteral("Attribuzione_TXT"));
  avviso_->setObjectName(QStringLiteral("Avviso_LAB"));
  // An OpenStreetMap or empty background leaves the fields blank, so the built-in template is
  // never shown for editing.
  if (attuale.tipo == Sfondo::Tipo::Xyz || attuale.tipo == Sfondo::Tipo::Wms) {
    indirizzo_->setText(QString::fromStdString(attuale.indirizzo));
    strato_->setText(QString::fromStdString(attuale.strato));
    attribuzione_->setText(QString::fromStdString(attuale.attribuzione));
  }
  indirizzo_->setMinimumWidth(420);
  avviso_->setWordWrap(true);
  avviso_->hide();

  auto* form = new QFormLayout;
  form->addRow(etichetta(*this, kCaptions, "Indirizzo_LAB", lingua), indirizzo_);
  form->addRow(etichetta(*this, kCaptions, "Strato_LAB", lingua), strato_);
  form->addRow(etichetta(*this, kCaptions, "Attribuzione_LAB", lingua), attribuzione_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(avviso_);
  // OK goes through OK_BTNClick, so the check runs before accept().
  layout->addWidget(okAnnulla(*this, lingua, [this] { OK_BTNClick(); }));
}

Sfondo TServizioSfondo::sfondo() const {
  // Trimming keeps spaces around a pasted address out of the {z} test and out of the stored
  // values.
  return Sfondo::servizio(indirizzo_->text().trimmed().toStdString(), strato_->text().trimmed().toStdString(),
                          attribuzione_->text().trimmed().toStdString());
}

void TServizioSfondo::OK_BTNClick() {
  // E.g. an address without {z} and an empty layer gives Nessuno: the warning appears and the
  // dialog stays open. The credit alone never makes a background active.
  if (!sfondo().attivo()) {
    avviso_->setText(caption("Avviso_LAB", lingua_));
    avviso_->show();
    return;
  }
  accept();
}
