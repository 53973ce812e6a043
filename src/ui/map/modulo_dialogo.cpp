/*
 * Builds the parts the map's small dialogs share: a caption looked up by control name in a caption
 * table, a label named after its control, and an OK/Annulla button box. Every widget made here is
 * parented to the dialog, so the dialog owns and deletes them. OK does not accept the dialog by
 * itself; it only runs the caller's callback, which decides whether to accept.
 */
#include "ui/map/modulo_dialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <string_view>

namespace {

constexpr Caption kPulsanti[] = {
    {"OK_BTN", QT_TRANSLATE_NOOP("DialoghiMappa", "OK")},
    {"Annulla_BTN", QT_TRANSLATE_NOOP("DialoghiMappa", "Annulla")},
};

}  // namespace

// The dialogs are modal: built in the installed language, they close before
// it can change.
QString didascalia(std::span<const Caption> captions, const char* control, text::Language) {
  // Names are compared by their contents, not by pointer, and the first matching entry wins; a
  // name missing from the table gives an empty string.
  for (const Caption& c : captions) {
    if (std::string_view(c.control) == control) return captionText("DialoghiMappa", c);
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
  // The callback runs in the dialog's context, so it is dropped if the dialog is destroyed first.
  QObject::connect(accept, &QPushButton::clicked, &dialog, ok);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}
