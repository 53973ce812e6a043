#include "ui/map/dimensione_immagine.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/common/caption.h"
#include "ui/map/immagine_mappa.h"

namespace {

constexpr Caption kCaptions[] = {
    {"TDimensioneImmagine", "Salva immagine", "Save image"},
    {"Larghezza_LAB", "Larghezza (pixel):", "Width (pixels):"},
    {"Altezza_LAB", "Altezza (pixel):", "Height (pixels):"},
    {"OK_BTN", "OK", "OK"},
    {"Annulla_BTN", "Annulla", "Cancel"},
};

QString caption(const char* control, text::Language lingua) {
  for (const Caption& c : kCaptions) {
    if (std::string_view(c.control) == control) return QString::fromUtf8(captionText(c, lingua));
  }
  return {};
}

}  // namespace

TDimensioneImmagine::TDimensioneImmagine(QSize proposta, text::Language lingua, QWidget* parent)
    : QDialog(parent), larghezza_(new QSpinBox(this)), altezza_(new QSpinBox(this)) {
  setObjectName(QStringLiteral("TDimensioneImmagine"));
  setWindowTitle(caption("TDimensioneImmagine", lingua));
  larghezza_->setObjectName(QStringLiteral("Larghezza_TXT"));
  altezza_->setObjectName(QStringLiteral("Altezza_TXT"));
  for (QSpinBox* box : {larghezza_, altezza_}) box->setRange(16, kLatoImmagineMassimo);
  setDimensione(proposta);
  auto* form = new QFormLayout;
  auto label = [&](const char* name) {
    auto* l = new QLabel(caption(name, lingua), this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  form->addRow(label("Larghezza_LAB"), larghezza_);
  form->addRow(label("Altezza_LAB"), altezza_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(caption("OK_BTN", lingua), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OK_BTN"));
  QPushButton* cancel = buttons->addButton(caption("Annulla_BTN", lingua), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Annulla_BTN"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

QSize TDimensioneImmagine::dimensione() const { return {larghezza_->value(), altezza_->value()}; }

void TDimensioneImmagine::setDimensione(QSize dimensione) {
  larghezza_->setValue(dimensione.width());
  altezza_->setValue(dimensione.height());
}
