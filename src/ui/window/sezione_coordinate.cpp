/*
 * Manages the reference-system section: a list of offered systems, then the user's typed systems,
 * and last an "Altro" item that opens a prompt for a code. Each item carries its PROJ definition,
 * its kind and, for offered systems, its catalogue index, all under user roles. Choosing "Altro"
 * reverts the list and runs chiediCodice through the window's command wrapper. That way a
 * definition PROJ rejects is reported, and an accepted one is inserted before "Altro" and chosen.
 * consiglia shows advice with one button per fitting system, and a click on one goes through
 * scegliSistema. sistemaCambiato is emitted when the choice or the language changes.
 */
#include "ui/window/sezione_coordinate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "geo/reference_system.h"
#include "ui/common/caption.h"
#include "ui/dialogs/prompts.h"
#include "ui/common/text_colours.h"

namespace {

constexpr int kDefinitionRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
// -1 marks items that are not catalogue entries ("Altro" and typed systems), so scriviTesti leaves
// their text alone.
constexpr int kOfferedRole = Qt::UserRole + 2;  // the index in geo::offeredSystems(), or -1

constexpr const char* kContesto = "SezioneCoordinate";
constexpr Caption kTitolo{"SistemaRiferimento_LAB", QT_TRANSLATE_NOOP("SezioneCoordinate", "Sistema di riferimento")};
constexpr Caption kSalta{"SaltaRigheNonValide_CHK", QT_TRANSLATE_NOOP("SezioneCoordinate", "salta le righe non valide")};
constexpr Caption kDomanda{"", QT_TRANSLATE_NOOP("SezioneCoordinate",
                                                 "Codice EPSG (per esempio 6707) o definizione accettata da PROJ:")};

QString fromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}


}  // namespace

SezioneCoordinate::SezioneCoordinate(Prompts& prompts, Comando comando, QWidget* parent)
    : QWidget(parent), dialoghi_(prompts), comando_(std::move(comando)) {
  setObjectName(QStringLiteral("Coordinate_SEZ"));

  SistemaRiferimento_LAB = new QLabel(this);
  SistemaRiferimento_LAB->setObjectName(QLatin1String(kTitolo.control));
  SistemaRiferimento_LAB->setAlignment(Qt::AlignCenter);
  QFont font = SistemaRiferimento_LAB->font();
  font.setBold(true);
  SistemaRiferimento_LAB->setFont(font);
  text_colours::setTextColour(SistemaRiferimento_LAB, text_colours::kWhite);

  SistemaRiferimento_LST = new QComboBox(this);
  SistemaRiferimento_LST->setObjectName(QStringLiteral("SistemaRiferimento_LST"));
  SistemaRiferimento_LST->setEditable(false);
  // The names are long: the list keeps the column's width, its pop-up
  // grows to show them whole.
  SistemaRiferimento_LST->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The list keeps a narrow width of about 12 characters, and allargaElenco widens only the
  // pop-up.
  SistemaRiferimento_LST->setMinimumContentsLength(12);
  const auto offered = geo::offeredSystems();
  for (std::size_t i = 0; i < offered.size(); ++i) {
    SistemaRiferimento_LST->addItem(QString());
    const int item = SistemaRiferimento_LST->count() - 1;
    SistemaRiferimento_LST->setItemData(item, fromView(offered[i].definition), kDefinitionRole);
    SistemaRiferimento_LST->setItemData(item, static_cast<int>(offered[i].kind), kKindRole);
    SistemaRiferimento_LST->setItemData(item, static_cast<int>(i), kOfferedRole);
  }
  SistemaRiferimento_LST->addItem(QString());  // "Altro (codice EPSG)..."
  // "Altro" is always the last item: indiceAltro is count - 1, and typed systems are inserted
  // before it.
  SistemaRiferimento_LST->setItemData(indiceAltro(), -1, kOfferedRole);
  // This is set before the signal is connected, so building the list emits no sistemaCambiato.
  SistemaRiferimento_LST->setCurrentIndex(0);

  SaltaRigheNonValide_CHK = new QCheckBox(this);
  SaltaRigheNonValide_CHK->setObjectName(QLatin1String(kSalta.control));
  text_colours::setTextColour(SaltaRigheNonValide_CHK, text_colours::kYellowGreen);

  ConsiglioSistema_LAB = new QLabel(this);
  ConsiglioSistema_LAB->setObjectName(QStringLiteral("ConsiglioSistema_LAB"));
  ConsiglioSistema_LAB->setWordWrap(true);
  text_colours::setTextColour(ConsiglioSistema_LAB, text_colours::kYellow);
  ConsiglioSistema_LAB->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(SistemaRiferimento_LAB);
  layout->addWidget(SistemaRiferimento_LST);
  layout->addWidget(ConsiglioSistema_LAB);
  layout->addWidget(SaltaRigheNonValide_CHK);
  scriviTesti();

  connect(SistemaRiferimento_LST, &QComboBox::currentIndexChanged, this, &SezioneCoordinate::sistemaScelto);
}

void SezioneCoordinate::consiglia(const std::string& testo, const std::vector<const geo::OfferedSystem*>& sistemi) {
  // The clicked button may be one of them: gone from view now, deleted later.
  for (QPushButton* button : SistemaSuggerito_BTN) {
    button->hide();
    // The name is cleared so a button waiting for deletion does not share
    // "SistemaSuggerito1_BTN"-style names with the new ones.
    button->setObjectName(QString());
    button->deleteLater();
  }
  SistemaSuggerito_BTN.clear();
  ConsiglioSistema_LAB->setText(QString::fromStdString(testo));
  // The text is set even with no systems, but the label shows only when there is at least one
  // button to go with it.
  ConsiglioSistema_LAB->setVisible(!sistemi.empty());
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  // Each new button goes right after the previous one. With the label at layout index 2, buttons
  // land at 3, 4 and so on, above the check box.
  int at = layout->indexOf(ConsiglioSistema_LAB);
  for (const geo::OfferedSystem* sistema : sistemi) {
    auto* button = new QPushButton(fromView(sistema->name(lingua_)), this);
    button->setObjectName(QStringLiteral("SistemaSuggerito%1_BTN").arg(static_cast<int>(SistemaSuggerito_BTN.size()) + 1));
    const std::string definizione(sistema->definition);
    // The lambda holds its own copy of the definition string, so a click does not go back to the
    // sistema pointer.
    connect(button, &QPushButton::clicked, this, [this, definizione] { scegliSistema(definizione); });
    layout->insertWidget(++at, button);
    SistemaSuggerito_BTN.push_back(button);
  }
}

bool SezioneCoordinate::scegliSistema(std::string_view definizione) {
  const int item = SistemaRiferimento_LST->findData(fromView(definizione), kDefinitionRole);
  // Typed systems carry a definition too and can be found. The "Altro" item is never chosen this
  // way, because choosing it would open the prompt.
  if (item < 0 || item == indiceAltro()) return false;
  SistemaRiferimento_LST->setCurrentIndex(item);
  return true;
}

int SezioneCoordinate::indiceAltro() const { return SistemaRiferimento_LST->count() - 1; }

std::string SezioneCoordinate::definizione() const {
  // An item with no definition data, or none chosen, gives an empty string.
  return SistemaRiferimento_LST->currentData(kDefinitionRole).toString().toStdString();
}

geo::SystemKind SezioneCoordinate::tipo() const {
  // A missing kind reads as 0 through toInt.
  return static_cast<geo::SystemKind>(SistemaRiferimento_LST->currentData(kKindRole).toInt());
}

kml::InvalidRows SezioneCoordinate::righeNonValide() const {
  return SaltaRigheNonValide_CHK->isChecked() ? kml::InvalidRows::Skip : kml::InvalidRows::Write;
}

void SezioneCoordinate::setLingua(text::Language lingua) {
  lingua_ = lingua;
  scriviTesti();
  // The signal fires even when no system changed, so headings that depend on the language are
  // rewritten.
  emit sistemaCambiato();
}

void SezioneCoordinate::scriviTesti() {
  SistemaRiferimento_LAB->setText(captionText(kContesto, kTitolo));
  SaltaRigheNonValide_CHK->setText(captionText(kContesto, kSalta));
  const auto offered = geo::offeredSystems();
  for (int item = 0; item < SistemaRiferimento_LST->count(); ++item) {
    // Typed items keep the name they got when typed, in the language of that moment.
    const int index = SistemaRiferimento_LST->itemData(item, kOfferedRole).toInt();
    if (index >= 0) {
      SistemaRiferimento_LST->setItemText(item, fromView(offered[static_cast<std::size_t>(index)].name(lingua_)));
    }
  }
  // The "Altro" caption is rewritten separately because its role value is -1.
  SistemaRiferimento_LST->setItemText(indiceAltro(), fromView(geo::otherSystemCaption(lingua_)));
  allargaElenco();
}

void SezioneCoordinate::allargaElenco() {
  QAbstractItemView* popup = SistemaRiferimento_LST->view();
  // The pop-up width is the widest item, plus the scroll bar's width, plus 8 pixels, so names are
  // not cut when the bar shows.
  popup->setMinimumWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width() + 8);
}

void SezioneCoordinate::sistemaScelto(int index) {
  if (index != indiceAltro()) {
    // scelto_ never holds the "Altro" index. Typed items are inserted at the old "Altro" position,
    // above scelto_, so it still names the same system.
    scelto_ = index;
    emit sistemaCambiato();
    return;
  }
  // The list stays on the system chosen before until a typed code is taken.
  {
    // The blocker stops the revert from calling this method again and from emitting
    // sistemaCambiato.
    const QSignalBlocker block(SistemaRiferimento_LST);
    SistemaRiferimento_LST->setCurrentIndex(scelto_);
  }
  // Run through the wrapper, an exception from ReferenceSystem in chiediCodice reaches the error
  // box, and the list stays on scelto_.
  comando_([this] { chiediCodice(); });
}

void SezioneCoordinate::chiediCodice() {
  const std::optional<std::string> typed =
      dialoghi_.askText(captionText(kContesto, kTitolo).toStdString(), captionText(kContesto, kDomanda).toStdString());
  // A cancelled prompt changes nothing: the list was already reverted.
  if (!typed) return;
  const std::string definition = geo::definitionFromTyped(*typed);
  // Made once now, so that a code PROJ does not know shows its error before
  // anything is written; throws the message naming it.
  const geo::ReferenceSystem system(definition);

  // Searching by the normalized definition finds the same system typed twice, so it is not added
  // again.
  int item = SistemaRiferimento_LST->findData(QString::fromStdString(system.definition()), kDefinitionRole);
  if (item < 0) {
    const std::string name = system.name(lingua_);
    // The definition is shown before the name unless they are equal. Definition D and name N give
    // "D – N".
    const std::string shown = name == system.definition() ? name : system.definition() + " – " + name;
    item = indiceAltro();
    SistemaRiferimento_LST->insertItem(item, QString::fromStdString(shown));
    SistemaRiferimento_LST->setItemData(item, QString::fromStdString(system.definition()), kDefinitionRole);
    SistemaRiferimento_LST->setItemData(item, static_cast<int>(system.kind()), kKindRole);
    SistemaRiferimento_LST->setItemData(item, -1, kOfferedRole);
  }
  // This fires currentIndexChanged, and sistemaScelto then records scelto_ and emits
  // sistemaCambiato. If the item is already current, nothing fires.
  SistemaRiferimento_LST->setCurrentIndex(item);
  allargaElenco();
}
