/*
 * Ties a filter field, a table and a status line to one StarListModel. Typing goes to the model's
 * filter, a header click to its sort, and a change of the document refills the rows or, while the
 * window is hidden, drops them. A double click or Enter on a row makes its star the current one,
 * centres the map view on it and tells the rest of the program through the history.
 */
#include "planets/uListOfStars.h"

#include "chart/MapPainter.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "planets/StarPicking.h"
#include "planets/StarTable.h"
#include "platform/Icons.h"
#include "platform/TextCodec.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace starloom {

TlistOfStars::TlistOfStars(Document& document, WindowHost& host)
    : QWidget(host.hostWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document) {
    setObjectName(QStringLiteral("listOfStars"));
    setWindowTitle(tr("listOfStars"));
    resize(575, 473);

    model = new StarListModel(document.map, this);
    inFilter = new QLineEdit(this);
    inFilter->setObjectName(QStringLiteral("inFilter"));
    inFilter->setPlaceholderText(tr("filter by name or ID"));
    // Its icon comes from the theme: looked up when the list is first shown.
    onFirstShow(inFilter, [this] { inFilter->setClearButtonEnabled(true); });
    lbStars = new QTableView(this);
    lbStars->setObjectName(QStringLiteral("lbStars"));
    lbStars->setModel(model);
    lbStars->setSelectionMode(QAbstractItemView::SingleSelection);
    lbStars->setSelectionBehavior(QAbstractItemView::SelectRows);
    lbStars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Switching sorting on sorts at once by whatever the header holds, so the next call sets the
    // ID order explicitly. From then on a header click reaches StarListModel::sort.
    lbStars->setSortingEnabled(true);
    lbStars->sortByColumn(0, Qt::AscendingOrder);
    lbStars->setWordWrap(false);
    lbStars->verticalHeader()->hide();
    // Fixed row heights: a view of 100,000 rows asks for none of them.
    lbStars->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lbStars->verticalHeader()->setDefaultSectionSize(lbStars->fontMetrics().height() + 4);
    QHeaderView* header = lbStars->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The name column takes the width that the others leave.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    // Room for six digits in the table's own font, plus 16 pixels for the cell margins.
    const int digits = lbStars->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16;
    for (int column : {0, 2, 3, 4})
        header->resizeSection(column, digits);
    // The filter sees a key before the table does, which would otherwise handle Enter itself.
    lbStars->installEventFilter(this);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(inFilter);
    layout->addWidget(lbStars, 1);
    layout->addWidget(StatusBar1);

    connect(inFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        model->setFilter(text);
        showCount();
    });
    connect(lbStars, &QTableView::doubleClicked, this, [this] { lbStarsDblClick(); });
    connect(&document_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        // Its lines are IDs and names: moved stars change none of them.
        // Hidden, it holds no rows: showing it fills them.
        if (!(changes & (MapChange::StarList | MapChange::NamesOrTypes | MapChange::NewMap)))
            return;
        if (isVisible())
            fillList();
        else
            model->clear();
    });
}

void TlistOfStars::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fillList();
}

// The filter and the sort order live in the model and survive a refill.
void TlistOfStars::fillList() {
    model->refill();
    showCount();
}

// Goes by the counts, not by the filter text: a filter that keeps every star still reads "300
// stars", one that keeps 12 reads "12 of 300 stars".
void TlistOfStars::showCount() {
    const int all = document_.map.starCount();
    const int shown = model->rowCount();
    StatusBar1->showMessage(shown == all ? tr("%1 stars").arg(all)
                                         : tr("%1 of %2 stars").arg(shown).arg(all));
}

bool TlistOfStars::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the current row does what a double click does.
    if (watched == lbStars && event->type() == QEvent::KeyPress) {
        // The cast holds because the event type was checked first.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lbStarsDblClick();
            // Stops the key here, so that the table does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// `row` counts in the shown order, not in the map's; a row outside the list gives an empty string.
QString TlistOfStars::line(int row) const {
    const std::int32_t star = model->starAt(row);
    return star < 0 ? QString() : toQt(starListLine(document_.map, star));
}

void TlistOfStars::lbStarsDblClick() {
    StarMap& map = document_.map;
    // A cell can be current without being selected, for instance after the selection was cleared.
    // The map's current star then stays as it is and the view goes to that one.
    const QModelIndex selected = lbStars->currentIndex();
    if (selected.isValid() && lbStars->selectionModel()->isSelected(selected))
        map.currentStar = model->starAt(selected.row());
    // Also catches the -1 that starAt gives for a row outside the list.
    if (map.currentStar < 0 || map.currentStar >= map.starCount())
        return;
    const TStars& star = map.stars[static_cast<std::size_t>(map.currentStar)];
    map.viewX = star.x;
    map.viewY = star.y;
    // Sent last, so that listeners read the new star and view position. ShownStar makes the planet
    // view open on this star even when it was hidden.
    document_.history.notify(MapChange::CurrentStar | MapChange::View | MapChange::ShownStar);
}

} // namespace starloom
