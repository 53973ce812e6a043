#include "ui/map/modulo_dialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <string_view>

namespace {

constexpr Caption kPulsanti[] = {
    {"OK_BTN", "OK", "OK"},
    {"Annulla_BTN", "Annulla", "Cancel"},
};

}  // namespace

QString didascalia(std::span<const Caption> captions, const char* control, text::Language lingua) {
  for (const Caption& c : captions) {
    if (std::string_view(c.control) == control) return QString::fromUtf8(captionText(c, lingua));
  }
  return {};
}

QLabel* etichetta(QDialog& dialog, std::span<const Caption> captions, const char* control, text::Language lingua) {
  auto* label = new QLabel(didascalia(captions, control, lingua), &dialog);
  label->setObjectName(QLatin1String(control));
  return label;
}

QDialogButtonBox* okAnnulla(QDialog& dialog, text::Language lingua, const std::function<void()>& ok) {
  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* accept = buttons->addButton(didascalia(kPulsanti, "OK_BTN", lingua), QDialogButtonBox::AcceptRole);
  accept->setObjectName(QStringLiteral("OK_BTN"));
  accept->setDefault(true);
  QPushButton* cancel = buttons->addButton(didascalia(kPulsanti, "Annulla_BTN", lingua), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("Annulla_BTN"));
  QObject::connect(accept, &QPushButton::clicked, &dialog, ok);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}
