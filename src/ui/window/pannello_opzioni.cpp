/*
 * Builds the left-hand options panel at fixed positions and turns its state into the run's options
 * and column roles. riempiListe fills the five role lists from a table's headers. liste and
 * ripristinaListe copy the lists and two check states out and back in, for undo. The number format
 * has two sources. scegliFormato sets it for a command, and the flag formatoDaComando_ keeps that
 * setting out of puntoRicordato_ and the settings. The user's own clicks are kept there.
 * formatoDaiDati reads the format from the coordinate cells and falls back on the remembered
 * choice.
 */
#include "ui/window/pannello_opzioni.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <iterator>
#include <optional>
#include <string>

#include "kml/advice.h"
#include "kml/colours.h"
#include "kml/roles.h"
#include "table/row_source.h"
#include "table/table.h"
#include "ui/common/on_exit.h"
#include "ui/common/text_colours.h"

namespace {

using namespace text_colours;

// The roles of the five lists, in their order.
constexpr kml::Role kRuoli[] = {kml::Role::Latitude, kml::Role::Longitude, kml::Role::Altitude,
                                kml::Role::Description, kml::Role::Colour};

// The colour words as the list shows them; the run takes the word itself,
// from its item's data.
[[maybe_unused]] constexpr const char* kNomiColori[] = {
    QT_TRANSLATE_NOOP("PannelloOpzioni", "verde"),  QT_TRANSLATE_NOOP("PannelloOpzioni", "rosso"),
    QT_TRANSLATE_NOOP("PannelloOpzioni", "blu"),    QT_TRANSLATE_NOOP("PannelloOpzioni", "giallo"),
    QT_TRANSLATE_NOOP("PannelloOpzioni", "arancione"), QT_TRANSLATE_NOOP("PannelloOpzioni", "viola")};
// Ties the count of translatable colour words to kml::kColours, so a colour added on one side only
// stops the build.
static_assert(std::size(kNomiColori) == std::size(kml::kColours));
// A colour column whose filled cells are all colour words, as "Colore da
// colonna" reads them; an empty column is none.
bool soloColori(const table::Table& table, int column) {
  // Only a cell that is filled and is not a colour word makes the answer false. Empty cells are
  // skipped, and a column with no filled cell at all counts as no colour column.
  bool filled = false;
  for (int r = 0; r < table.rowCount(); ++r) {
    const std::string_view cell = table.cell(column, r);
    if (cell.empty()) continue;
    if (kml::findColour(cell) == nullptr) return false;
    filled = true;
  }
  return filled;
}

std::optional<std::string> testoScelto(const QComboBox* list) {
  // An empty list has index -1 and gives no column rather than an empty header name.
  if (list->currentIndex() < 0) return std::nullopt;
  return list->currentText().toStdString();
}

}  // namespace

// Each control sits at x 8 with width 180 inside the fixed 200-pixel panel, and the y values stack
// the sections top to bottom.
PannelloOpzioni::PannelloOpzioni(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Colonne_LAY"));
  setFixedWidth(200);
  // The group is a child of the panel and makes its two buttons exclusive. The third argument
  // picks which one starts checked.
  auto gruppo = [this](const char* name, QRadioButton* first, QRadioButton* second, QRadioButton* checked) {
    auto* buttons = new QButtonGroup(this);
    buttons->setObjectName(QLatin1String(name));
    buttons->addButton(first);
    buttons->addButton(second);
    checked->setChecked(true);
  };

  intestazione("FormatoNumeri_LAB", "Formato dei numeri", 13);
  NumeroConPunto_CHK = radio("NumeroConPunto_CHK", "Numero con punto", kYellowGreen, {8, 31, 180, 19});
  NumeroConVirgola_CHK = radio("NumeroConVirgola_CHK", "Numero con virgola", kYellowGreen, {8, 47, 180, 19});
  // Comma starts checked, and it is checked before the toggled handler is connected, so
  // puntoRicordato_ keeps its initial false, which matches comma.
  gruppo("formatonumeri", NumeroConPunto_CHK, NumeroConVirgola_CHK, NumeroConVirgola_CHK);

  intestazione("NomeLayer_LAB", "Nome del layer", 77);
  NomeLayer_TXT = new QLineEdit(QStringLiteral("Punti"), this);
  NomeLayer_TXT->setObjectName(QStringLiteral("NomeLayer_TXT"));
  NomeLayer_TXT->setGeometry(8, 96, 180, 22);

  intestazione("Latitudine_LAB", "Latitudine", 129);
  Latitudine_LST = elenco("Latitudine_LST", 148);
  intestazione("Longitudine_LAB", "Longitudine", 177);
  Longitudine_LST = elenco("Longitudine_LST", 196);

  QuoteAlivelloTerreno_CHK =
      radio("QuoteAlivelloTerreno_CHK", "Quote a livello del terreno", kCornflowerBlue, {8, 231, 180, 19});
  QuoteDaColonna_CHK = radio("QuoteDaColonna_CHK", "Quote da colonna", kCornflowerBlue, {8, 252, 180, 19});
  gruppo("quote", QuoteAlivelloTerreno_CHK, QuoteDaColonna_CHK, QuoteAlivelloTerreno_CHK);
  Quota_LST = elenco("Quota_LST", 276);

  DescrizioneNessuna_CHK = radio("DescrizioneNessuna_CHK", "Nessuna descrizione", kOrange, {8, 311, 180, 19});
  DescrizioneDaColonna_CHK = radio("DescrizioneDaColonna_CHK", "Descrizione da colonna", kOrange, {8, 332, 180, 19});
  gruppo("descrizione", DescrizioneNessuna_CHK, DescrizioneDaColonna_CHK, DescrizioneNessuna_CHK);
  Descrizione_LST = elenco("Descrizione_LST", 356);

  ColoreUnico_CHK = radio("ColoreUnico_CHK", "Colore unico", kYellow, {8, 391, 180, 19});
  ColoreUnico_LST = elenco("ColoreUnico_LST", 412);
  for (const kml::Colour& colour : kml::kColours) {
    const QString word = QString::fromUtf8(colour.word.data(), static_cast<qsizetype>(colour.word.size()));
    // The text shown can be retranslated, but the data keeps the word with a four-character prefix
    // "col_". opzioni and ritraduci strip that prefix with mid(4).
    ColoreUnico_LST->addItem(word, QStringLiteral("col_") + word);
  }
  ColoreUnico_LST->setCurrentIndex(0);
  ColoreColonna_CHK = radio("ColoreColonna_CHK", "Colore da colonna", kYellow, {8, 439, 180, 19});
  gruppo("colore", ColoreUnico_CHK, ColoreColonna_CHK, ColoreUnico_CHK);
  ColoreColonna_LST = elenco("ColoreColonna_LST", 460);

  // toggled fires on the point button for both checking and unchecking, so a click on comma also
  // stores false here. While a command sets the format, nothing is remembered.
  connect(NumeroConPunto_CHK, &QRadioButton::toggled, this, [this](bool point) {
    if (!formatoDaComando_) puntoRicordato_ = point;
  });
}

QRadioButton* PannelloOpzioni::radio(const char* name, const char* text, const char* colour, QRect geometry) {
  auto* button = new QRadioButton(QString::fromUtf8(text), this);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  setTextColour(button, colour);
  return button;
}

QLabel* PannelloOpzioni::intestazione(const char* name, const char* text, int y) {
  auto* label = new QLabel(QString::fromUtf8(text), this);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(8, y, 180, 17);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  setTextColour(label, kWhite);
  return label;
}

QComboBox* PannelloOpzioni::elenco(const char* name, int y) {
  auto* list = new QComboBox(this);
  list->setObjectName(QLatin1String(name));
  list->setGeometry(8, y, 180, 22);
  list->setEditable(false);
  return list;
}

std::array<QComboBox*, 5> PannelloOpzioni::elenchiRuoli() const {
  return {Latitudine_LST, Longitudine_LST, Quota_LST, Descrizione_LST, ColoreColonna_LST};
}

void PannelloOpzioni::opzioni(kml::Options& options) const {
  options.numberFormat = NumeroConPunto_CHK->isChecked() ? kml::NumberFormat::Point : kml::NumberFormat::Comma;
  options.altitudeSource =
      QuoteAlivelloTerreno_CHK->isChecked() ? kml::AltitudeSource::GroundLevel : kml::AltitudeSource::Column;
  options.descriptionSource =
      DescrizioneNessuna_CHK->isChecked() ? kml::DescriptionSource::None : kml::DescriptionSource::Column;
  options.colourSource = ColoreUnico_CHK->isChecked() ? kml::ColourSource::OneColour : kml::ColourSource::Column;
  // mid(4) drops "col_", so data "col_verde" gives "verde". With no current item the data is empty
  // and so is oneColour.
  options.oneColour = ColoreUnico_LST->currentData().toString().mid(4).toStdString();
  options.layerName = NomeLayer_TXT->text().toStdString();
}

void PannelloOpzioni::ritraduci() {
  // The untranslated word comes from the item data, not from the shown text, so retranslating
  // twice still looks up the source word. tr uses this class's context, the one the
  // QT_TRANSLATE_NOOP words are marked with.
  for (int i = 0; i < ColoreUnico_LST->count(); ++i) {
    const std::string word = ColoreUnico_LST->itemData(i).toString().mid(4).toStdString();
    ColoreUnico_LST->setItemText(i, tr(word.c_str()));
  }
}

kml::RoleSelection PannelloOpzioni::ruoli() const {
  return {testoScelto(Latitudine_LST), testoScelto(Longitudine_LST), testoScelto(Quota_LST),
          testoScelto(Descrizione_LST), testoScelto(ColoreColonna_LST)};
}

void PannelloOpzioni::riempiListe(const table::Table& table) {
  const std::array<QComboBox*, 5> lists = elenchiRuoli();
  // The lists are cleared first, so a table with fewer columns leaves no stale headers. All five
  // lists get the same items in column order, so a list index is a column index.
  for (QComboBox* list : lists) list->clear();
  QStringList headers;
  headers.reserve(table.columnCount());
  for (int c = 0; c < table.columnCount(); ++c) headers.append(QString::fromStdString(table.header(c)));
  for (QComboBox* list : lists) list->addItems(headers);
  std::array<std::optional<int>, 5> found;
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // With no headers nothing is searched, found stays empty and the lists stay at -1. The
    // description and colour choices then fall back to none and one colour.
    if (!headers.isEmpty()) found[i] = kml::findRoleColumn(table::TableRows(table), kRuoli[i]);
    // A role whose header is not found selects the first column. The altitude found (found[2])
    // only moves its list and checks no button.
    if (!headers.isEmpty()) lists[i]->setCurrentIndex(found[i].value_or(0));
  }
  // Roles found are roles used; a height column is only proposed, since
  // heights change how every point sits.
  (found[3] ? DescrizioneDaColonna_CHK : DescrizioneNessuna_CHK)->setChecked(true);
  (found[4] && soloColori(table, *found[4]) ? ColoreColonna_CHK : ColoreUnico_CHK)->setChecked(true);
}

PannelloOpzioni::Liste PannelloOpzioni::liste() const {
  Liste liste;
  // All five lists hold the same items, so the headers are read from the latitude list alone.
  for (int i = 0; i < Latitudine_LST->count(); ++i) liste.intestazioni.append(Latitudine_LST->itemText(i));
  const std::array<QComboBox*, 5> lists = elenchiRuoli();
  for (std::size_t i = 0; i < lists.size(); ++i) liste.scelte[i] = lists[i]->currentIndex();
  liste.descrizione = DescrizioneDaColonna_CHK->isChecked();
  liste.colore = ColoreColonna_CHK->isChecked();
  return liste;
}

void PannelloOpzioni::ripristinaListe(const Liste& liste) {
  const std::array<QComboBox*, 5> lists = elenchiRuoli();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    lists[i]->clear();
    lists[i]->addItems(liste.intestazioni);
    // A saved choice of -1, from lists that were empty, restores an unselected list.
    lists[i]->setCurrentIndex(liste.scelte[i]);
  }
  (liste.descrizione ? DescrizioneDaColonna_CHK : DescrizioneNessuna_CHK)->setChecked(true);
  (liste.colore ? ColoreColonna_CHK : ColoreUnico_CHK)->setChecked(true);
}

QString PannelloOpzioni::nomeLayer() const { return NomeLayer_TXT->text(); }

void PannelloOpzioni::setNomeLayer(const QString& nome) { NomeLayer_TXT->setText(nome); }

bool PannelloOpzioni::numeroConPunto() const { return NumeroConPunto_CHK->isChecked(); }

void PannelloOpzioni::scegliFormato(bool punto) {
  formatoDaComando_ = true;
  // The toggled handlers run during setChecked, while the flag is still true, and OnExit clears it
  // when the method ends. If the wanted button is already checked, no signal fires at all.
  OnExit done([this] { formatoDaComando_ = false; });
  (punto ? NumeroConPunto_CHK : NumeroConVirgola_CHK)->setChecked(true);
}

namespace {

// The format the coordinate cells show, by the command line's own rule.
kml::NumberFormatEvidence formatoMostrato(const table::Table& table, int latitude, int longitude) {
  // The indices come from the lists. -1 for an empty list, or a column no longer in the table,
  // reads as no evidence instead of reaching the table.
  if (latitude < 0 || longitude < 0 || latitude >= table.columnCount() || longitude >= table.columnCount()) {
    return kml::NumberFormatEvidence::None;
  }
  kml::ColumnRoles roles;
  roles.latitude = latitude;
  roles.longitude = longitude;
  table::TableRows rows(table);
  return kml::guessNumberFormat(rows, roles);
}

}  // namespace

void PannelloOpzioni::formatoDaiDati(const table::Table& table) {
  // The fallback is the user's last own choice, used when the cells show no format.
  const kml::NumberFormat otherwise = puntoRicordato_ ? kml::NumberFormat::Point : kml::NumberFormat::Comma;
  const kml::NumberFormatEvidence shown =
      formatoMostrato(table, Latitudine_LST->currentIndex(), Longitudine_LST->currentIndex());
  scegliFormato(kml::numberFormatOf(shown, otherwise) == kml::NumberFormat::Point);
}

bool PannelloOpzioni::formatoEvidente(const table::Table& table) const {
  return formatoMostrato(table, Latitudine_LST->currentIndex(), Longitudine_LST->currentIndex()) !=
         kml::NumberFormatEvidence::None;
}

void PannelloOpzioni::ricordaFormato(QSettings& settings) {
  // Only a stored "punto" switches to point, and a missing or other value keeps comma. This check
  // runs before the handler below is connected, so it is not written back. The constructor's
  // handler does record it as puntoRicordato_.
  if (settings.value(QStringLiteral("formatoNumeri")).toString() == QLatin1String("punto")) {
    NumeroConPunto_CHK->setChecked(true);
  }
  // The settings object is captured by reference and is written on every toggle of the point
  // button that did not come from a command.
  connect(NumeroConPunto_CHK, &QRadioButton::toggled, this, [this, &settings](bool point) {
    // Remembered as the user's choice, not as an open's.
    if (!formatoDaComando_) {
      settings.setValue(QStringLiteral("formatoNumeri"), point ? QStringLiteral("punto") : QStringLiteral("virgola"));
    }
  });
}
