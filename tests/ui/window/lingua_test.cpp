#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSet>
#include <QMap>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <memory>

#include "import/import_preview.h"
#include "ui/common/lingue.h"
#include "ui/dialogs/Importazione.h"
#include "ui/dialogs/Informazion.h"
#include "ui/dialogs/qt_prompts.h"
#include "ui/map/divisore_mappa.h"
#include "ui/window/window_fixture.h"

namespace {

// The Italian texts the English file translates differently: each source a
// pattern, its "%1" standing for anything; and the texts that stay the same.
struct Traduzioni {
  QList<QRegularExpression> italiane;
  QSet<QString> uguali;
};

Traduzioni leggiTraduzioni() {
  QFile file(QStringLiteral(PINTARA_TS_EN));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", PINTARA_TS_EN);
  QXmlStreamReader xml(&file);
  Traduzioni traduzioni;
  QString source;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("source")) source = xml.readElementText();
    if (xml.name() != QLatin1String("translation")) continue;
    if (xml.readElementText() == source) {
      traduzioni.uguali.insert(source);
      continue;
    }
    QString pattern = QRegularExpression::escape(source);
    pattern.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral(".*"));
    traduzioni.italiane.append(QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                                                  QRegularExpression::DotMatchesEverythingOption));
  }
  if (traduzioni.italiane.size() < 50) qFatal("only %d texts read from %s", int(traduzioni.italiane.size()), PINTARA_TS_EN);
  return traduzioni;
}

// Every text a user can read on a widget and the widgets in it: captions,
// tooltips, titles, list items, headings, menu items, file types; each
// under a key that names where it is.
using Testi = QList<std::pair<QString, QString>>;

Testi textsOf(QWidget& top) {
  Testi texts;
  QList<QWidget*> widgets = top.findChildren<QWidget*>();
  widgets.prepend(&top);
  for (QWidget* widget : widgets) {
    const QString name = QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ') + widget->objectName();
    auto add = [&](const char* kind, int i, const QString& text) {
      texts.append({name + QLatin1Char(' ') + QLatin1String(kind) + QString::number(i), text});
    };
    add("tooltip", 0, widget->toolTip());
    if (widget->isWindow()) add("title", 0, widget->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(widget)) add("text", 0, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add("text", 0, button->text());
    // The lists of columns hold the table's headers, the user's own words.
    if (auto* list = qobject_cast<QComboBox*>(widget); list != nullptr && !name.endsWith(QLatin1String("_LST"))) {
      for (int i = 0; i < list->count(); ++i) add("item", i, list->itemText(i));
    }
    if (auto* list = qobject_cast<QComboBox*>(widget); list != nullptr &&
        (name.endsWith(QLatin1String("ColoreUnico_LST")) || name.endsWith(QLatin1String("SistemaRiferimento_LST")))) {
      for (int i = 0; i < list->count(); ++i) add("item", i, list->itemText(i));
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
      for (int i = 0; i < list->count(); ++i) add("item", i, list->item(i)->text());
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
      for (int i = 0; i < tree->columnCount(); ++i) add("heading", i, tree->headerItem()->text(i));
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(widget)) {
      for (int i = 0; i < dialog->nameFilters().size(); ++i) add("type", i, dialog->nameFilters()[i]);
    }
    for (int i = 0; i < widget->actions().size(); ++i) {
      add("action", i, widget->actions()[i]->text());
      add("action tooltip", i, widget->actions()[i]->toolTip());
    }
  }
  return texts;
}

// The English texts that are one of the Italian sources, or that read as
// they read in Italian (a text never marked for translation) when the
// translation does not keep it: "where: text" each.
QStringList leftItalian(const Testi& english, const Testi& italian, const Traduzioni& traduzioni) {
  QMap<QString, QString> before;
  for (const auto& [key, text] : italian) before.insert(key, text);
  // Names, numbers, folders and file names read the same in every language.
  static const QRegularExpression same(QStringLiteral("^([^A-Za-z]*|/.*|.*\\.(txt|csv|kml)|Pintara|UTF-.*|"
                                                      "Windows-1252|Orvanti Pintara( - .*)?|.*EPSG.*|.* / .*)$"));
  QStringList left;
  for (const auto& [key, text] : english) {
    if (text.isEmpty()) continue;
    bool italiano = false;
    for (const QRegularExpression& source : traduzioni.italiane) italiano = italiano || source.match(text).hasMatch();
    if (!italiano && before.value(key) == text && !traduzioni.uguali.contains(text) && !same.match(text).hasMatch()) {
      italiano = true;
    }
    if (italiano) left << key + QStringLiteral(": ") + text;
  }
  return left;
}

}  // namespace

// The language switch and what it reaches: every window, dialog and menu of
// the program, ours and Qt's own.
class TestLingua : public WindowFixture {
  Q_OBJECT

 private slots:
  void englishLeavesNoItalianText();
  void italianModeGivesQtsOwnTextsInItalian();
  void switchReachesTheOpenDialogsAtOnce();
  void everyLanguageSpeaksForTheCoreToo();
};

// A language of the switch is a translation file, which gives the core its
// words as well: no language whose report or errors stay in another one.
void TestLingua::everyLanguageSpeaksForTheCoreToo() {
  for (const Lingua& lingua : kLingue) {
    QCOMPARE(QString::fromUtf8(lingua.nucleo().code()), QString::fromUtf8(lingua.codice));
  }
}

void TestLingua::englishLeavesNoItalianText() {
  const Traduzioni traduzioni = leggiTraduzioni();
  // A table with a row that cannot be placed: the map's list and the report
  // have something to say.
  openTable("rilievo.txt", "Punto\tLat\tLon\r\n1\t45,1\t9,1\r\n2\tx\t9,2\r\n");
  prompts_->saveKmlAnswers.push_back(dir_->filePath(QStringLiteral("r.kml")).toStdString());
  prompts_->writeChoices = {WriteChoice::WriteAnyway};
  click("ElaboraDati_IMG");
  QCOMPARE(prompts_->reports.size(), std::size_t{1});
  window_->findChild<DivisoreMappa*>()->setSizes({400, 400});
  TInformazioni about(window_.get());
  QtPrompts qtPrompts(*window_);
  auto all = [&] {
    Testi texts = textsOf(*window_);
    texts << textsOf(about);
    prompts_->clear();
    click("Apri_Dati_IMG");
    for (const std::string& said : prompts_->infos) texts.append({QStringLiteral("info"), QString::fromStdString(said)});
    return texts;
  };
  const Testi italian = all();
  click("Lingua_IMG");
  const Testi english = all();

  QCOMPARE(child<QLabel>("Lingua_LAB")->text(), QStringLiteral("Versione italiana"));
  const QStringList left = leftItalian(english, italian, traduzioni);
  QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
  // The walk saw the texts it looks for.
  QVERIFY(english.contains({QStringLiteral("QLabel Numero_righe_LAB text0"), QStringLiteral("Rows")}));
  QVERIFY(english.contains({QStringLiteral("info"), QStringLiteral("You must select a file")}));
  QVERIFY(english.contains({QStringLiteral("QFileDialog DialogoApri type5"), QStringLiteral("All files (*)")}));
  QVERIFY(english.contains({QStringLiteral("QMenu MenuTabella action0"), QStringLiteral("Add row")}));

  // The import preview, made in English.
  import::ImportPreview preview(writeTable("virgole.csv", "Punto,Lat,Lon\r\n1,45.1,9.1\r\n").toStdString());
  TImportazione importazione(preview, window_.get());
  const QStringList previewLeft = leftItalian(textsOf(importazione), {}, traduzioni);
  QVERIFY2(previewLeft.isEmpty(), qPrintable(previewLeft.join(QLatin1Char('\n'))));

  // And back: the Italian captions once more, as designed.
  click("Lingua_IMG");
  QCOMPARE(child<QLabel>("Numero_righe_LAB")->text(), QStringLiteral("N.righe"));
  QCOMPARE(child<QLabel>("Lingua_LAB")->text(), QStringLiteral("English version"));
}

void TestLingua::italianModeGivesQtsOwnTextsInItalian() {
  // The window starts Italian: Qt's buttons, file dialogs and the text
  // fields' menu speak it too.
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
  QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Annulla"));
  QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sì"));
  QFileDialog dialog(window_.get());
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  QStringList buttons;
  for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) buttons << button->text();
  QVERIFY2(buttons.contains(QStringLiteral("Annulla")), qPrintable(buttons.join(QLatin1Char(','))));
  std::unique_ptr<QMenu> menu(child<QLineEdit>("NomeLayer_TXT")->createStandardContextMenu());
  QStringList items;
  for (QAction* action : menu->actions()) items << action->text();
  QVERIFY2(items.contains(QStringLiteral("Ann&ulla")), qPrintable(items.join(QLatin1Char(','))));

  // In English, Qt's own.
  click("Lingua_IMG");
  QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
  std::unique_ptr<QMenu> english(child<QLineEdit>("NomeLayer_TXT")->createStandardContextMenu());
  QCOMPARE(english->actions().first()->text(), QStringLiteral("&Undo"));
}

void TestLingua::switchReachesTheOpenDialogsAtOnce() {
  openTable("rilievo.txt", "Punto\tLat\tLon\r\n1\tx\t9,1\r\n");
  prompts_->saveKmlAnswers.push_back(dir_->filePath(QStringLiteral("r.kml")).toStdString());
  prompts_->writeChoices = {WriteChoice::WriteAnyway};
  click("ElaboraDati_IMG");
  QDialog* report = prompts_->reports.at(0);
  report->show();
  QCOMPARE(report->windowTitle(), QStringLiteral("Rapporto delle coordinate"));
  QCOMPARE(::child<QPushButton>(*report, "Chiudi_BTN")->text(), QStringLiteral("Chiudi"));
  click("Lingua_IMG");
  QCOMPARE(report->windowTitle(), QStringLiteral("Coordinates report"));
  QCOMPARE(::child<QPushButton>(*report, "Chiudi_BTN")->text(), QStringLiteral("Close"));
  // The core's texts in it follow too.
  QVERIFY2(::child<QLabel>(*report, "Riepilogo_LAB")->text().contains(QStringLiteral("written")),
           qPrintable(::child<QLabel>(*report, "Riepilogo_LAB")->text()));
  QCOMPARE(child<QAction>("EliminaRiga_MEN")->text(), QStringLiteral("Delete row"));
  QCOMPARE(child<QComboBox>("ColoreUnico_LST")->itemText(0), QStringLiteral("green"));
  click("Lingua_IMG");
  QCOMPARE(report->windowTitle(), QStringLiteral("Rapporto delle coordinate"));
  QCOMPARE(child<QComboBox>("ColoreUnico_LST")->itemText(0), QStringLiteral("verde"));
}

QTEST_MAIN(TestLingua)
#include "lingua_test.moc"
