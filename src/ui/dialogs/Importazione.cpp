/*
 * Builds the import preview dialog over an import::ImportPreview it holds by reference, so the
 * preview must outlive it. The constructor makes the controls of a text table or, for a book, the
 * sheet chooser and list, then calls mostra. Each control's change goes to Scelta_Change, which
 * builds an ImportChoice from the controls, has the preview read the file again and calls mostra.
 * mostra writes the preview's findings back into the controls with their signals blocked, then
 * refills the table, the message and the OK button's state.
 */
#include "ui/dialogs/Importazione.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "import/import_file.h"
#include "text/error.h"
#include "ui/common/icons.h"
#include "ui/common/lingue.h"
#include "ui/common/caption.h"
#include "ui/common/message_text.h"

namespace {

// The import preview's title and captions.
constexpr const char* kContesto = "TImportazione";
// Its control name is also the dialog's object name.
constexpr Caption kImportazioneTitolo{"Importazione", QT_TRANSLATE_NOOP("TImportazione", "Importazione")};
// Applied by the constructor's loop, which finds each control by object name, so each name here
// must match one given to a control there.
constexpr Caption kImportazioneCaptions[] = {
    {"Separatore_LAB", QT_TRANSLATE_NOOP("TImportazione", "Separatore")},
    {"RigaIntestazione_LAB", QT_TRANSLATE_NOOP("TImportazione", "Riga d'intestazione")},
    {"Codifica_LAB", QT_TRANSLATE_NOOP("TImportazione", "Codifica")},
    {"Foglio_LAB", QT_TRANSLATE_NOOP("TImportazione", "Foglio")},
    {"OK_BTN", QT_TRANSLATE_NOOP("TImportazione", "OK")},
    {"AnnullaImportazione_BTN", QT_TRANSLATE_NOOP("TImportazione", "Annulla")},
};

// The preview's delimiters, in the order of table::Delimiter.
constexpr Caption kSeparatori[] = {
    {"Tab", QT_TRANSLATE_NOOP("TImportazione", "Tabulatura")},
    {"Semicolon", QT_TRANSLATE_NOOP("TImportazione", "Punto e virgola")},
    {"Comma", QT_TRANSLATE_NOOP("TImportazione", "Virgola")},
    {"Whitespace", QT_TRANSLATE_NOOP("TImportazione", "Spazi")},
};

// A decoding with the name the encoding list shows; the names are not translated.
struct Codifica {
  text::Decoding decoding;
  const char* name;
};

// Item i of the encoding list is entry i here; Scelta_Change and mostra both index by it.
constexpr Codifica kCodifiche[] = {
    {text::Decoding::Utf8, "UTF-8"},
    {text::Decoding::Windows1252, "Windows-1252"},
    {text::Decoding::Utf16Le, "UTF-16 LE"},
    {text::Decoding::Utf16Be, "UTF-16 BE"},
};

// Parallel to kSeparatori: item i of the delimiter list is entry i, so the two must keep the same
// order and length.
constexpr table::Delimiter kDelimitatori[] = {table::Delimiter::Tab, table::Delimiter::Semicolon,
                                               table::Delimiter::Comma, table::Delimiter::Whitespace};

// A sheet in the list of the book's sheets: "%1" stands for its number of
// columns, "%2" for why it cannot be read.
constexpr Caption kFoglioColonne{"Fogli_LAB", QT_TRANSLATE_NOOP("TImportazione", "%1 colonne")};
constexpr Caption kFoglioVuoto{"Fogli_LAB", QT_TRANSLATE_NOOP("TImportazione", "nessuna colonna")};
// Only %2 is in the text; QString::arg fills the lowest-numbered marker, so the reason lands
// there.
constexpr Caption kFoglioIlleggibile{"Fogli_LAB", QT_TRANSLATE_NOOP("TImportazione", "non si legge: %2")};

// Bounds in pixels for each preview column once it is fitted to its contents in mostra.
constexpr int kColonnaMinima = 60;
constexpr int kColonnaMassima = 240;

// Far more lines than a header is ever preceded by; the spin box needs a top.
constexpr int kUltimaRiga = 999999;

// QString::fromStdString reads the bytes as UTF-8.
QString fromStd(const std::string& text) { return QString::fromStdString(text); }

// Each sheet on a line: its name, then its first headers and, when there
// are more, the number of its columns; or why it cannot be read.
QString sheetList(const std::vector<import::SheetSummary>& sheets) {
  QStringList lines;
  for (const import::SheetSummary& sheet : sheets) {
    QString line = fromStd(sheet.name) + QStringLiteral(": ");
    // An unreadable sheet gets only its reason, in the installed language.
    if (sheet.error) {
      const std::string reason = sheet.error->text(linguaInstallata().nucleo());
      lines.append(line + captionText(kContesto, kFoglioIlleggibile).arg(fromStd(reason)));
      continue;
    }
    // No headers: the line says so, and the join below adds nothing.
    if (sheet.headers.empty()) line += captionText(kContesto, kFoglioVuoto);
    QStringList headers;
    for (const std::string& header : sheet.headers) headers.append(fromStd(header));
    line += headers.join(QStringLiteral(", "));
    // Three headers of a 10-column sheet give "Name: A, B, C, … (10 colonne)"; when every column
    // has a header, no count is added.
    if (sheet.columns > static_cast<int>(sheet.headers.size())) {
      line += QStringLiteral(", \u2026 (") + captionText(kContesto, kFoglioColonne).arg(sheet.columns) +
              QStringLiteral(")");
    }
    lines.append(line);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Title example: "Importazione - dati.csv", the file's name without its folder.
TImportazione::TImportazione(import::ImportPreview& preview, QWidget* parent) : QDialog(parent), preview_(preview) {
  setObjectName(QLatin1String(kImportazioneTitolo.control));
  setWindowTitle(captionText(kContesto, kImportazioneTitolo) + QStringLiteral(" - ") +
                 QFileInfo(fromStd(preview.path())).fileName());
  setWindowIcon(pintaraIcon("pintara"));
  setModal(true);
  setSizeGripEnabled(true);

  Separatore_LAB = etichetta("Separatore_LAB");
  Separatore_LST = lista("Separatore_LST");
  for (const Caption& separatore : kSeparatori) {
    Separatore_LST->addItem(captionText(kContesto, separatore));
  }
  RigaIntestazione_LAB = etichetta("RigaIntestazione_LAB");
  RigaIntestazione_TXT = new QSpinBox(this);
  RigaIntestazione_TXT->setObjectName(QStringLiteral("RigaIntestazione_TXT"));
  // Header lines count from 1; QSpinBox clamps any value set outside 1..kUltimaRiga.
  RigaIntestazione_TXT->setRange(1, kUltimaRiga);
  Codifica_LAB = etichetta("Codifica_LAB");
  Codifica_LST = lista("Codifica_LST");
  for (const Codifica& codifica : kCodifiche) Codifica_LST->addItem(QLatin1String(codifica.name));
  Foglio_LAB = etichetta("Foglio_LAB");
  Foglio_LST = lista("Foglio_LST");
  // The list's index is the sheet's place in preview.sheets(), which Scelta_Change passes back as
  // choice.sheet.
  for (const std::string& sheet : preview.sheets()) Foglio_LST->addItem(fromStd(sheet));
  Fogli_LAB = etichetta("Fogli_LAB");
  Fogli_LAB->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Filled once here; mostra does not refresh it.
  if (preview.isBook()) {
    try {
      Fogli_LAB->setText(sheetList(import::sheetSummaries(preview.path())));
    } catch (const text::Error&) {
      // The sheet shown says why the book cannot be read.
    }
  }

  Anteprima_TXT = new QTableWidget(this);
  Anteprima_TXT->setObjectName(QStringLiteral("Anteprima_TXT"));
  Anteprima_TXT->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Anteprima_TXT->setWordWrap(false);
  Anteprima_TXT->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A fixed row height, one text line plus 8 pixels, so rows do not grow with their contents.
  Anteprima_TXT->verticalHeader()->setDefaultSectionSize(Anteprima_TXT->fontMetrics().height() + 8);

  Messaggio_LAB = new QLabel(this);
  Messaggio_LAB->setObjectName(QStringLiteral("Messaggio_LAB"));
  Messaggio_LAB->setWordWrap(true);
  Messaggio_LAB->setTextInteractionFlags(Qt::TextSelectableByMouse);

  OK_BTN = new QPushButton(this);
  OK_BTN->setObjectName(QStringLiteral("OK_BTN"));
  OK_BTN->setDefault(true);
  AnnullaImportazione_BTN = new QPushButton(this);
  AnnullaImportazione_BTN->setObjectName(QStringLiteral("AnnullaImportazione_BTN"));
  // Runs after every captioned control exists, since findChild looks them up by name; the text
  // goes to whichever of QLabel or QPushButton the control is.
  for (const Caption& caption : kImportazioneCaptions) {
    QWidget* control = findChild<QWidget*>(QLatin1String(caption.control));
    QString text = captionText(kContesto, caption);
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(text);
    if (auto* button = qobject_cast<QPushButton*>(control)) button->setText(text);
  }

  auto* choices = new QHBoxLayout;
  const bool book = preview.isBook();
  // A book shows only the sheet's label and list; a text table only the delimiter, header line and
  // encoding controls.
  for (QWidget* control : {static_cast<QWidget*>(Separatore_LAB), static_cast<QWidget*>(Separatore_LST),
                           static_cast<QWidget*>(RigaIntestazione_LAB), static_cast<QWidget*>(RigaIntestazione_TXT),
                           static_cast<QWidget*>(Codifica_LAB), static_cast<QWidget*>(Codifica_LST)}) {
    control->setVisible(!book);
    choices->addWidget(control);
  }
  Foglio_LAB->setVisible(book);
  Foglio_LST->setVisible(book);
  Foglio_LST->setMinimumWidth(220);
  choices->addWidget(Foglio_LAB);
  choices->addWidget(Foglio_LST);
  choices->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Messaggio_LAB, 1);
  buttons->addWidget(OK_BTN);
  buttons->addWidget(AnnullaImportazione_BTN);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  Fogli_LAB->setVisible(book);
  layout->addWidget(Fogli_LAB);
  layout->addWidget(Anteprima_TXT, 1);
  layout->addLayout(buttons);

  // Connected after the lists are filled: adding the first item to an empty QComboBox changes its
  // index, which would otherwise start a reading.
  connect(Separatore_LST, &QComboBox::currentIndexChanged, this, &TImportazione::Scelta_Change);
  connect(Codifica_LST, &QComboBox::currentIndexChanged, this, &TImportazione::Scelta_Change);
  connect(Foglio_LST, &QComboBox::currentIndexChanged, this, &TImportazione::Scelta_Change);
  connect(RigaIntestazione_TXT, &QSpinBox::valueChanged, this, &TImportazione::Scelta_Change);
  connect(OK_BTN, &QPushButton::clicked, this, &TImportazione::OK_BTNClick);
  connect(AnnullaImportazione_BTN, &QPushButton::clicked, this, &TImportazione::AnnullaImportazione_BTNClick);

  // The first view shows the preview's own reading, before the user has chosen anything.
  mostra();
  resize(780, 540);
}

QLabel* TImportazione::etichetta(const char* name) {
  auto* label = new QLabel(this);
  label->setObjectName(QLatin1String(name));
  return label;
}

QComboBox* TImportazione::lista(const char* name) {
  auto* list = new QComboBox(this);
  list->setObjectName(QLatin1String(name));
  list->setEditable(false);
  return list;
}

// Ignores the click while the preview has an error; mostra also disables the button then.
void TImportazione::OK_BTNClick() {
  if (preview_.error().empty()) accept();
}

void TImportazione::AnnullaImportazione_BTNClick() { reject(); }

// Once the user has changed anything, every choice is named: the file is
// read as the controls show it, guesses no more.
void TImportazione::Scelta_Change() {
  import::ImportChoice choice;
  // A book's choice names only the sheet; a text table's takes the header line and, through the
  // parallel arrays, the delimiter and decoding at the lists' indexes.
  if (preview_.isBook()) {
    choice.sheet = Foglio_LST->currentIndex();
  } else {
    choice.read.headerLine = RigaIntestazione_TXT->value();
    choice.read.delimiter = kDelimitatori[Separatore_LST->currentIndex()];
    choice.read.decoding = kCodifiche[Codifica_LST->currentIndex()].decoding;
  }
  // The file is read again with the choice; mostra then writes what the reading found back into
  // the controls.
  preview_.show(choice);
  mostra();
}

void TImportazione::mostra() {
  {
    // The blockers end at the closing brace, so the setters below emit no change and Scelta_Change
    // is not entered again.
    const QSignalBlocker blockSheet(Foglio_LST);
    const QSignalBlocker blockDelimiter(Separatore_LST);
    const QSignalBlocker blockLine(RigaIntestazione_TXT);
    const QSignalBlocker blockEncoding(Codifica_LST);
    // After an error a text table's controls keep what the user chose, so the choice that failed
    // stays in view.
    if (preview_.isBook()) {
      Foglio_LST->setCurrentIndex(preview_.choice().sheet);
    } else if (preview_.error().empty()) {
      // What the reading found, the guesses' outcome at first.
      RigaIntestazione_TXT->setValue(preview_.headerLine());
      // A delimiter not in the array leaves the list at its index; the same holds for the
      // decodings below.
      for (std::size_t i = 0; i < std::size(kDelimitatori); ++i) {
        if (kDelimitatori[i] == preview_.delimiter()) Separatore_LST->setCurrentIndex(static_cast<int>(i));
      }
      for (std::size_t i = 0; i < std::size(kCodifiche); ++i) {
        if (kCodifiche[i].decoding == preview_.decoding()) Codifica_LST->setCurrentIndex(static_cast<int>(i));
      }
    }
  }

  const std::vector<std::string>& headers = preview_.headers();
  const std::vector<import::ImportPreview::Line>& lines = preview_.lines();
  const int columns = static_cast<int>(headers.size());
  Anteprima_TXT->clear();
  Anteprima_TXT->clearSpans();
  Anteprima_TXT->setColumnCount(columns);
  // Without headers there are no columns, so no rows are shown either, whatever lines exist.
  Anteprima_TXT->setRowCount(columns > 0 ? static_cast<int>(lines.size()) : 0);
  QStringList headerTexts;
  for (const std::string& header : headers) headerTexts.append(fromStd(header));
  Anteprima_TXT->setHorizontalHeaderLabels(headerTexts);
  QStringList numbers;
  for (int r = 0; r < Anteprima_TXT->rowCount(); ++r) {
    const import::ImportPreview::Line& line = lines[static_cast<std::size_t>(r)];
    // The vertical header shows each line's number in the file, not the row's index.
    numbers.append(QString::number(line.number));
    if (line.skipped) {
      // A line before the header is no row: shown whole, across the columns.
      auto* item = new QTableWidgetItem(fromStd(line.fields.front()));
      QFont font = item->font();
      font.setItalic(true);
      item->setFont(font);
      item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
      Anteprima_TXT->setItem(r, 0, item);
      // clearSpans above removes these spans before each refill.
      if (columns > 1) Anteprima_TXT->setSpan(r, 0, 1, columns);
      continue;
    }
    // A short line leaves its last cells empty; fields past the header count are not shown.
    for (int c = 0; c < columns && c < static_cast<int>(line.fields.size()); ++c) {
      Anteprima_TXT->setItem(r, c, new QTableWidgetItem(fromStd(line.fields[static_cast<std::size_t>(c)])));
    }
  }
  Anteprima_TXT->setVerticalHeaderLabels(numbers);
  // Wide enough for what the sample holds, within reason.
  Anteprima_TXT->resizeColumnsToContents();
  // A 20-pixel column becomes 60, a 500-pixel one 240.
  for (int c = 0; c < columns; ++c) {
    const int width = Anteprima_TXT->columnWidth(c);
    Anteprima_TXT->setColumnWidth(c, std::clamp(width, kColonnaMinima, kColonnaMassima));
  }

  QPalette messagePalette = Messaggio_LAB->palette();
  // An error shows in red, in the installed language, and disables OK; otherwise the label tells
  // of the skipped lines, or is empty for none.
  if (!preview_.error().empty()) {
    Messaggio_LAB->setText(fromStd(text::errorBoxText(preview_.error(linguaInstallata().nucleo()))));
    messagePalette.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
  } else {
    Messaggio_LAB->setText(skippedLinesText(preview_.skippedLines()));
    // Back to the dialog's own text colour, undoing an earlier red.
    messagePalette.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
  }
  Messaggio_LAB->setPalette(messagePalette);
  OK_BTN->setEnabled(preview_.error().empty());
}
