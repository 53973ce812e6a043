/*
 * Two spin boxes hold the picture's width and height, seeded from the proposed size. The dialog is
 * accepted through an OK/cancel row, and dimensione reads back whatever the boxes hold at that
 * moment.
 */
#include "ui/map/dimensione_immagine.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/map/immagine_mappa.h"
#include "ui/map/modulo_dialogo.h"

namespace {

constexpr Caption kCaptions[] = {
    {"TDimensioneImmagine", QT_TRANSLATE_NOOP("DialoghiMappa", "Salva immagine")},
    {"Larghezza_LAB", QT_TRANSLATE_NOOP("DialoghiMappa", "Larghezza (pixel):")},
    {"Altezza_LAB", QT_TRANSLATE_NOOP("DialoghiMappa", "Altezza (pixel):")},
};

}  // namespace

TDimensioneImmagine::TDimensioneImmagine(QSize proposta, text::Language lingua, QWidget* parent)
    : QDialog(parent), larghezza_(new QSpinBox(this)), altezza_(new QSpinBox(this)) {
  setObjectName(QStringLiteral("TDimensioneImmagine"));
  setWindowTitle(didascalia(kCaptions, "TDimensioneImmagine", lingua));
  larghezza_->setObjectName(QStringLiteral("Larghezza_TXT"));
  altezza_->setObjectName(QStringLiteral("Altezza_TXT"));
  // The range is set before setDimensione because QSpinBox clamps values to its range; a proposed
  // side of 10 therefore becomes 16, and one above kLatoImmagineMassimo becomes that maximum.
  for (QSpinBox* box : {larghezza_, altezza_}) box->setRange(16, kLatoImmagineMassimo);
  setDimensione(proposta);
  auto* form = new QFormLayout;
  form->addRow(etichetta(*this, kCaptions, "Larghezza_LAB", lingua), larghezza_);
  form->addRow(etichetta(*this, kCaptions, "Altezza_LAB", lingua), altezza_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  // OK calls accept(), so the caller's exec() result tells whether dimensione should be used.
  layout->addWidget(okAnnulla(*this, lingua, [this] { accept(); }));
}

QSize TDimensioneImmagine::dimensione() const { return {larghezza_->value(), altezza_->value()}; }

void TDimensioneImmagine::setDimensione(QSize dimensione) {
  larghezza_->setValue(dimensione.width());
  altezza_->setValue(dimensione.height());
}
