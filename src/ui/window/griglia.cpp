#include "ui/window/griglia.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "ui/window/table_model.h"

Griglia::Griglia(TableModel& model, QWidget* parent) : QTableView(parent), modello_(model) {
  setObjectName(QStringLiteral("Tabella_TXT"));
  setModel(&model);
  // One block of cells at a time, by mouse or Shift and the arrows: what the
  // clipboard commands act on.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  setTabKeyNavigation(true);
  setShowGrid(true);
  setWordWrap(false);
  // The row numbers the map, the report and the command line speak of.
  verticalHeader()->setSectionsClickable(true);
  verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Rows of one height let the view place a million rows without measuring them.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  QHeaderView* header = horizontalHeader();
  header->setSectionsMovable(true);
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setDefaultSectionSize(80);
  header->setHighlightSections(false);

  // A drag moves the table's column itself: undo Qt's visual-only move, then
  // move the column in the model so that every later command sees the order.
  connect(header, &QHeaderView::sectionMoved, this, [this, header](int, int from, int to) {
    int width = header->sectionSize(header->logicalIndex(to));
    {
      QSignalBlocker block(header);
      header->moveSection(to, from);
    }
    QList<int> widths;
    for (int c = 0; c < header->count(); ++c) widths.append(header->sectionSize(c));
    widths.move(from, to);
    widths[to] = width;
    emit colonnaTrascinata(from, to);
    for (int c = 0; c < header->count() && c < widths.size(); ++c) header->resizeSection(c, widths[c]);
  });

  connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ricordaVista(); });
  // A cell typed into ends the invitation of the empty grid.
  connect(&model, &QAbstractItemModel::dataChanged, this, [this] {
    if (!mostraInvito_) return;
    mostraInvito_ = false;
    viewport()->update();
  });
  connect(&model, &QAbstractItemModel::modelReset, this, [this] { ripristinaVista(); });

  // A right click on a cell makes its row current before the menu opens, so
  // that the menu acts on the row the user sees; one in the selected block
  // keeps the block. On the header row the menu opens as well.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (menu_ == nullptr) return;
    QModelIndex index = indexAt(at);
    if (index.isValid() && !modello_.locked()) {
      QItemSelectionModel* selection = selectionModel();
      selection->setCurrentIndex(index, selection->isSelected(index) ? QItemSelectionModel::NoUpdate
                                                                     : QItemSelectionModel::ClearAndSelect);
    }
    menu_->popup(viewport()->mapToGlobal(at));
  });
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QWidget::customContextMenuRequested, this, [this, header](const QPoint& at) {
    if (menu_ != nullptr) menu_->popup(header->mapToGlobal(at));
  });
}

void Griglia::setMenu(QMenu* menu) { menu_ = menu; }

void Griglia::confermaModifica() {
  if (state() != QAbstractItemView::EditingState) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void Griglia::focusInEvent(QFocusEvent* event) {
  // A view without a current cell makes its first cell current when it gains
  // focus by any way but the mouse: a row nobody picked would then be the one
  // "Elimina Riga" deletes. Told that the mouse brought the focus, it does not.
  if (!currentIndex().isValid() && event->reason() != Qt::MouseFocusReason) {
    QFocusEvent byMouse(event->type(), Qt::MouseFocusReason);
    QTableView::focusInEvent(&byMouse);
    return;
  }
  QTableView::focusInEvent(event);
}

Griglia::Cella Griglia::cellaCorrente() const {
  QModelIndex current = currentIndex();
  if (!current.isValid()) return {};
  Cella cella{current.row(), current.column(), current.row(), current.column(), current.row(), current.column()};
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    if (range.contains(current)) {
      cella.top = range.top();
      cella.left = range.left();
      cella.bottom = range.bottom();
      cella.right = range.right();
    }
  }
  return cella;
}

std::optional<edit::Selection> Griglia::selezione() const {
  const Cella cella = cellaCorrente();
  if (cella.row < 0) return std::nullopt;
  return edit::Selection{cella.row, cella.column, {cella.top, cella.left, cella.bottom, cella.right}};
}

void Griglia::dopoIlReset(const Cella& cella, bool tabellaNuova) {
  cellaDopo_ = cella;
  tabellaNuova_ = tabellaNuova;
}

void Griglia::scegliRiga(int row) {
  if (modello_.locked() || row < 0 || row >= modello_.rowCount() || modello_.columnCount() == 0) return;
  confermaModifica();
  QModelIndex index = modello_.index(row, std::max(currentIndex().column(), 0));
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void Griglia::mostraCella(int row, int column) {
  if (row < 0 || row >= modello_.rowCount() || column < 0 || column >= modello_.columnCount()) return;
  const QModelIndex index = modello_.index(row, column);
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
  scrollTo(index);
}

void Griglia::ricordaVista() {
  vista_.cella = cellaCorrente();
  QModelIndex current = currentIndex();
  vista_.inVista = current.isValid() && viewport()->rect().intersects(visualRect(current));
  vista_.orizzontale = horizontalScrollBar()->value();
  vista_.verticale = verticalScrollBar()->value();
  QHeaderView* header = horizontalHeader();
  vista_.larghezze.clear();
  for (int c = 0; c < header->count(); ++c) vista_.larghezze.append(header->sectionSize(c));
}

// A reset forgets the current cell, selection, scroll position and column
// widths. They are kept where the table allows, unless the command placed
// the current cell itself; the view follows the current cell only when it
// would leave the view, not when the user had scrolled away from it.
void Griglia::ripristinaVista() {
  bool follow = cellaDopo_.has_value() || vista_.inVista;
  Cella cella = cellaDopo_.value_or(vista_.cella);
  bool afresh = tabellaNuova_;
  cellaDopo_.reset();
  tabellaNuova_ = false;
  if (afresh) {
    mostraInvito_ = false;
    emit tabellaNuovaMostrata();
  }
  doItemsLayout();
  if (afresh) adattaColonne();
  QHeaderView* header = horizontalHeader();
  if (!afresh) {
    for (int c = 0; c < header->count() && c < vista_.larghezze.size(); ++c) {
      header->resizeSection(c, vista_.larghezze[c]);
    }
    doItemsLayout();
  }
  horizontalScrollBar()->setValue(afresh ? 0 : vista_.orizzontale);
  verticalScrollBar()->setValue(afresh ? 0 : vista_.verticale);

  QItemSelectionModel* selection = selectionModel();
  int rows = modello_.rowCount();
  int columns = modello_.columnCount();
  if (cella.row < 0 || cella.row >= rows || cella.column < 0 || cella.column >= columns) {
    selection->clear();
    return;
  }
  int bottom = std::min(cella.bottom, rows - 1);
  int right = std::min(cella.right, columns - 1);
  QModelIndex current = modello_.index(cella.row, cella.column);
  if (cella.top >= 0 && cella.left >= 0 && cella.top <= bottom && cella.left <= right) {
    selection->select(QItemSelection(modello_.index(cella.top, cella.left), modello_.index(bottom, right)),
                      QItemSelectionModel::ClearAndSelect);
  } else {
    selection->select(current, QItemSelectionModel::ClearAndSelect);
  }
  setAutoScroll(follow);
  selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  setAutoScroll(true);
}

// Each column as wide as its header and the first rows' cells, within
// bounds: a sample keeps a million rows quick, the cap one long note from
// taking the screen.
void Griglia::adattaColonne() {
  QHeaderView* header = horizontalHeader();
  const QFontMetrics cells = fontMetrics();
  const QFontMetrics headers = header->fontMetrics();
  const int rows = std::min(modello_.rowCount(), kRigheMisurate);
  for (int c = 0; c < modello_.columnCount(); ++c) {
    int width = headers.horizontalAdvance(modello_.headerData(c, Qt::Horizontal).toString()) + 16;
    for (int r = 0; r < rows; ++r) {
      width = std::max(width, cells.horizontalAdvance(modello_.data(modello_.index(r, c)).toString()) + 12);
    }
    header->resizeSection(c, std::clamp(width, 48, kLarghezzaMassima));
  }
}

void Griglia::setInvito(const QString& invito) {
  invito_ = invito;
  viewport()->update();
}

QString Griglia::testoTagliato(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const QString text = index.data().toString();
  // The delegate's margins: what is wider than the cell less them is cut.
  const int room = columnWidth(index.column()) - 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return fontMetrics().horizontalAdvance(text) > room ? text : QString();
}

void Griglia::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (!mostraInvito_ || invito_.isEmpty()) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, invito_);
}

bool Griglia::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = testoTagliato(index);
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
    }
    return true;
  }
  return QTableView::viewportEvent(event);
}
