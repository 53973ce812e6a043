/*
 * Builds a non-modal report window from a kml::Report. It holds a summary label, a bold hints
 * label hidden when there are none, a list of the kept problems, a line counting the ones left
 * out, and save and close buttons. The constructor only lays out the widgets; mostra stores the
 * report and language and fills every text, and changeEvent calls it again when the language
 * changes. Choosing a row emits problemaScelto, and testo renders the same report as lines, which
 * salvaElenco writes to a file chosen through Prompts.
 */
#include "ui/dialogs/rapporto_coordinate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "geo/hints.h"
#include "text/line_list.h"
#include "text/output_target.h"
#include "text/text_file.h"
#include "ui/common/caption.h"
#include "ui/common/lingue.h"
#include "ui/dialogs/prompts.h"

namespace {

constexpr const char* kContesto = "RapportoCoordinate";
constexpr Caption kTitolo{"RapportoCoordinate", QT_TRANSLATE_NOOP("RapportoCoordinate", "Rapporto delle coordinate")};
constexpr Caption kSalva{"SalvaElenco_BTN", QT_TRANSLATE_NOOP("RapportoCoordinate", "Salva elenco...")};
constexpr Caption kChiudi{"Chiudi_BTN", QT_TRANSLATE_NOOP("RapportoCoordinate", "Chiudi")};
// Header texts of the four list columns, in the order mostra fills each item's cells; their
// control names are empty because they name no widget.
constexpr Caption kColonne[] = {{"", QT_TRANSLATE_NOOP("RapportoCoordinate", "Riga")},
                                {"", QT_TRANSLATE_NOOP("RapportoCoordinate", "Colonna")},
                                {"", QT_TRANSLATE_NOOP("RapportoCoordinate", "Testo")},
                                {"", QT_TRANSLATE_NOOP("RapportoCoordinate", "Problema")}};
// Appended after kml::moreProblemsText in AltriProblemi_LAB, only when some problems were left out
// of the list.
constexpr Caption kNonElencati{"AltriProblemi_LAB", QT_TRANSLATE_NOOP("RapportoCoordinate", ", non elencati.")};

QString inLanguage(const Caption& caption) { return captionText(kContesto, caption); }

QString fromStd(const std::string& text) { return QString::fromStdString(text); }


}  // namespace

RapportoCoordinate::RapportoCoordinate(Prompts& prompts, Comando comando, QWidget* parent)
    : QDialog(parent), dialoghi_(prompts), comando_(std::move(comando)) {
  setObjectName(QLatin1String(kTitolo.control));
  // Not modal, so the user can keep editing the grid while the report is open.
  setModal(false);
  setSizeGripEnabled(true);
  resize(640, 420);

  Riepilogo_LAB = new QLabel(this);
  Riepilogo_LAB->setObjectName(QStringLiteral("Riepilogo_LAB"));
  Riepilogo_LAB->setWordWrap(true);
  Suggerimenti_LAB = new QLabel(this);
  Suggerimenti_LAB->setObjectName(QStringLiteral("Suggerimenti_LAB"));
  Suggerimenti_LAB->setWordWrap(true);
  QFont bold = Suggerimenti_LAB->font();
  bold.setBold(true);
  Suggerimenti_LAB->setFont(bold);

  // A list of at most kml::Report::kKeptProblems rows, with columns.
  Problemi_LST = new QTreeWidget(this);
  Problemi_LST->setObjectName(QStringLiteral("Problemi_LST"));
  Problemi_LST->setColumnCount(static_cast<int>(std::size(kColonne)));
  Problemi_LST->setRootIsDecorated(false);
  Problemi_LST->setUniformRowHeights(true);
  Problemi_LST->setSelectionMode(QAbstractItemView::SingleSelection);
  Problemi_LST->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Problemi_LST->setWordWrap(false);

  AltriProblemi_LAB = new QLabel(this);
  AltriProblemi_LAB->setObjectName(QLatin1String(kNonElencati.control));

  SalvaElenco_BTN = new QPushButton(this);
  SalvaElenco_BTN->setObjectName(QLatin1String(kSalva.control));
  // Only Chiudi is the default button, so Enter closes the report instead of opening the save
  // dialog.
  SalvaElenco_BTN->setAutoDefault(false);
  Chiudi_BTN = new QPushButton(this);
  Chiudi_BTN->setObjectName(QLatin1String(kChiudi.control));
  Chiudi_BTN->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SalvaElenco_BTN);
  buttons->addStretch(1);
  buttons->addWidget(Chiudi_BTN);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Riepilogo_LAB);
  layout->addWidget(Suggerimenti_LAB);
  // Stretch 1 gives the list all the height the dialog gains when it is resized.
  layout->addWidget(Problemi_LST, 1);
  layout->addWidget(AltriProblemi_LAB);
  layout->addLayout(buttons);

  connect(Problemi_LST, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* chosen) {
    // Rows are added in the order of rapporto_.problems(), so a row's index is its problem's
    // index. A null item, or an index outside the kept problems, emits nothing.
    const int current = chosen != nullptr ? Problemi_LST->indexOfTopLevelItem(chosen) : -1;
    if (current < 0 || current >= static_cast<int>(rapporto_.problems().size())) return;
    const kml::RowProblem& problem = rapporto_.problems()[static_cast<std::size_t>(current)];
    emit problemaScelto(problem.row, rapporto_.column(problem));
  });
  // Saving is handed to comando_ as a callable instead of being called directly; what runs around
  // it depends on the Comando given to the constructor.
  connect(SalvaElenco_BTN, &QPushButton::clicked, this, [this] { comando_([this] { salvaElenco(); }); });
  connect(Chiudi_BTN, &QPushButton::clicked, this, &QDialog::close);
}

void RapportoCoordinate::mostra(const kml::Report& report, text::Language lingua) {
  // Stored so that testo, the row choice and a language change all read this run's report.
  rapporto_ = report;
  lingua_ = lingua;
  mostrato_ = true;
  // Captions are set here and not in the constructor, so every call, including the one from
  // changeEvent, applies the current translation.
  setWindowTitle(inLanguage(kTitolo));
  SalvaElenco_BTN->setText(inLanguage(kSalva));
  Chiudi_BTN->setText(inLanguage(kChiudi));

  Riepilogo_LAB->setText(fromStd(kml::summaryText(report, lingua)));
  QStringList hints;
  for (const geo::Hint& hint : report.hints()) hints.append(fromStd(geo::hintText(hint, lingua)));
  Suggerimenti_LAB->setText(hints.join(QLatin1Char('\n')));
  Suggerimenti_LAB->setVisible(!hints.isEmpty());

  const auto& problems = report.problems();
  // Blocks currentItemChanged while the list is cleared and refilled, so rebuilding it never emits
  // problemaScelto for a row the user did not choose.
  const QSignalBlocker block(Problemi_LST);
  Problemi_LST->clear();
  QStringList headers;
  for (const Caption& column : kColonne) headers.append(inLanguage(column));
  Problemi_LST->setHeaderLabels(headers);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(problems.size()));
  for (const kml::RowProblem& problem : problems) {
    items.append(new QTreeWidgetItem(QStringList{fromStd(kml::lineText(problem)), fromStd(report.columnText(problem)),
                                                 fromStd(kml::cellsText(problem)),
                                                 fromStd(std::string(geo::reasonText(problem.reason, lingua)))}));
  }
  Problemi_LST->addTopLevelItems(items);
  // Every column but the last is fitted to its contents; with four columns that means Riga,
  // Colonna and Testo, and Problema is left to the header.
  for (int column = 0; column + 1 < Problemi_LST->columnCount(); ++column) Problemi_LST->resizeColumnToContents(column);
  Problemi_LST->setVisible(!problems.empty());

  // Counts the problems found beyond those kept. With 250 found and 100 kept, more is 150, and the
  // label reads "… " followed by moreProblemsText(150) and kNonElencati. With none left out, the
  // label is emptied and hidden.
  const long long more = report.problemCount() - static_cast<long long>(problems.size());
  AltriProblemi_LAB->setText(
      more > 0 ? QStringLiteral("… ") + fromStd(kml::moreProblemsText(more, lingua)) + inLanguage(kNonElencati)
               : QString());
  AltriProblemi_LAB->setVisible(more > 0);
  // There is nothing to save when the list is empty.
  SalvaElenco_BTN->setEnabled(!problems.empty());
}

text::LineList RapportoCoordinate::testo() const {
  text::LineList lines;
  lines.add(kml::summaryText(rapporto_, lingua_));
  for (const geo::Hint& hint : rapporto_.hints()) lines.add(geo::hintText(hint, lingua_));
  // A blank line separates the summary and hints from the problem lines.
  lines.add("");
  for (const kml::RowProblem& problem : rapporto_.problems()) {
    lines.add(kml::placeText(problem, lingua_) + ": " + kml::problemText(rapporto_, problem, lingua_));
  }
  const long long more = rapporto_.problemCount() - static_cast<long long>(rapporto_.problems().size());
  // ASCII dots here, where the label uses the ellipsis character.
  if (more > 0) lines.add("... " + kml::moreProblemsText(more, lingua_));
  return lines;
}

// An open report speaks the new language at once.
void RapportoCoordinate::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && mostrato_) {
    // mostra is given a copy rather than rapporto_ itself, so the report it reads is not the
    // member it assigns. Before the first mostra there is nothing to redraw.
    const kml::Report report = rapporto_;
    mostra(report, linguaInstallata().nucleo());
  }
}

void RapportoCoordinate::salvaElenco() {
  const std::optional<std::string> path = dialoghi_.saveReportFileName();
  // A cancelled file dialog saves nothing.
  if (!path) return;
  text::checkOutputIsAFile(*path);
  // The lines are written in UTF-8 once checkOutputIsAFile has been called on the path.
  text::writeLines(*path, testo(), text::Encoding::Utf8);
}
