#include "ui/window/lingua.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <string_view>

#include "ui/common/lingue.h"
#include "ui/window/captions.h"

namespace {

constexpr const char* kContesto = "TMenuGEN";

void scrivi(QWidget& finestra, const char* control, const QString& text) {
  QObject* target = finestra.findChild<QObject*>(QLatin1String(control));
  if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(target)) {
    button->setText(text);
  }
}

}  // namespace

void scriviDidascalie(QWidget& finestra) {
  for (const Caption& caption : kDidascalie) scrivi(finestra, caption.control, captionText(kContesto, caption));
  // The language icon's caption names the next language, in that language.
  const Lingua& seguente = linguaSeguente(linguaInstallata());
  scrivi(finestra, "Lingua_LAB", QString::fromUtf8(seguente.versione));
  // A caption wider than the designed 90 units ("Versione italiana"): the
  // label grows around its icon, kept inside the command bar.
  auto* caption = finestra.findChild<QLabel*>(QStringLiteral("Lingua_LAB"));
  int width = std::max(90, caption->fontMetrics().horizontalAdvance(caption->text()) + 6);
  if (&seguente == &kLingue[1]) width = 90;  // the design's own caption, "English version"
  // The bar is not laid out yet while the window is built.
  int barWidth = std::max(caption->parentWidget()->width(), 846);
  int x = std::min(775 + 21 - width / 2, barWidth - width);
  caption->setGeometry(x, caption->y(), width, caption->height());
  for (const Caption& tip : kTooltips) {
    QString action = QLatin1String(tip.control);
    action.replace(QLatin1String("_IMG"), QLatin1String("_ACT"));
    QString keys = finestra.findChild<QAction*>(action)->shortcut().toString(QKeySequence::NativeText);
    finestra.findChild<QWidget*>(QLatin1String(tip.control))->setToolTip(captionText(kContesto, tip).arg(keys));
  }
  for (const Caption& tip : kSuggerimenti) {
    finestra.findChild<QWidget*>(QLatin1String(tip.control))->setToolTip(captionText(kContesto, tip));
  }
}

void scriviIntestazioniRuoli(QWidget& finestra, geo::SystemKind tipo) {
  const bool proiettato = tipo == geo::SystemKind::Projected;
  for (const Caption* projected : {&kNordCaption, &kEstCaption}) {
    const Caption* caption = projected;
    for (const Caption& usual : kDidascalie) {
      if (!proiettato && std::string_view(usual.control) == projected->control) caption = &usual;
    }
    scrivi(finestra, caption->control, captionText(kContesto, *caption));
  }
}
