/*
 * Writes the main window's captions and tooltips in a chosen language, finding each control by
 * object name. scriviDidascalie also sizes and places the language caption, and fills each icon's
 * tooltip with its action's shortcut. scriviIntestazioniRuoli picks the projected or the usual
 * caption for the two role headings.
 */
#include "ui/window/lingua.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "ui/window/captions.h"

namespace {

// Only labels and buttons get text; a name that matches nothing, or a control of another type, is
// left as it is.
void scrivi(QWidget& finestra, const char* control, const char* text) {
  QObject* target = finestra.findChild<QObject*>(QLatin1String(control));
  if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(QString::fromUtf8(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->setText(QString::fromUtf8(text));
  }
}

}  // namespace

void scriviDidascalie(QWidget& finestra, text::Language lingua) {
  for (const Caption& caption : kEnglishCaptions) scrivi(finestra, caption.control, captionText(caption, lingua));
  scrivi(finestra, kLinguaCaption.control, captionText(kLinguaCaption, lingua));
  // "Versione italiana" is wider than the caption's 90 units: the label
  // grows around its icon, kept inside the command bar.
  auto* caption = finestra.findChild<QLabel*>(QLatin1String(kLinguaCaption.control));
  // In English the width fits the text plus 6, never under 90; other languages keep 90.
  int width = lingua == text::Language::English
                  ? std::max(90, caption->fontMetrics().horizontalAdvance(caption->text()) + 6)
                  : 90;
  // The bar is not laid out yet while the window is built.
  int barWidth = std::max(caption->parentWidget()->width(), 846);
  // Centres the label on 796 but keeps its right edge inside the bar: width 120 in a bar of 846
  // gives min(736, 726) = 726.
  int x = std::min(775 + 21 - width / 2, barWidth - width);
  caption->setGeometry(x, caption->y(), width, caption->height());
  for (const Caption& tip : kTooltips) {
    QString action = QLatin1String(tip.control);
    // The icon's action shares its name, with the _IMG suffix turned into _ACT.
    action.replace(QLatin1String("_IMG"), QLatin1String("_ACT"));
    QString keys = finestra.findChild<QAction*>(action)->shortcut().toString(QKeySequence::NativeText);
    finestra.findChild<QWidget*>(QLatin1String(tip.control))
        ->setToolTip(QString::fromUtf8(captionText(tip, lingua)).arg(keys));
  }
}

void scriviIntestazioniRuoli(QWidget& finestra, text::Language lingua, geo::SystemKind tipo) {
  const bool proiettato = tipo == geo::SystemKind::Projected;
  for (const Caption* projected : {&kNordCaption, &kEstCaption}) {
    const Caption* caption = projected;
    // Without a projected system, the usual caption with the same control name replaces the Nord
    // or Est one.
    for (const Caption& usual : kEnglishCaptions) {
      if (!proiettato && std::string_view(usual.control) == projected->control) caption = &usual;
    }
    scrivi(finestra, caption->control, captionText(*caption, lingua));
  }
}
