#include "planets/uListOfStars.h"

#include "chart/MapPainter.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "planets/StarPicking.h"
#include "platform/TextCodec.h"

#include <QHBoxLayout>
#include <QListView>
#include <QStatusBar>
#include <QVBoxLayout>

namespace starloom {

int StarListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant StarListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= map_.starCount())
        return {};
    return toQt(starListLine(map_, index.row()));
}

void StarListModel::refill() {
    beginResetModel();
    rows_ = map_.starCount();
    endResetModel();
}

TlistOfStars::TlistOfStars(Document& document, WindowHost& host)
    : QWidget(host.hostWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document) {
    setObjectName(QStringLiteral("listOfStars"));
    setWindowTitle(QStringLiteral("listOfStars"));
    resize(575, 473);

    model = new StarListModel(document.map, this);
    lbStars = new QListView(this);
    lbStars->setObjectName(QStringLiteral("lbStars"));
    lbStars->setModel(model);
    lbStars->setUniformItemSizes(true);
    // Laid out a batch at a time between events: the first lines show at once.
    lbStars->setLayoutMode(QListView::Batched);
    lbStars->setBatchSize(2000);
    lbStars->setSelectionMode(QAbstractItemView::SingleSelection);
    lbStars->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbStars->setFixedWidth(105);
    lbStars->setFont(chartFont(12));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(lbStars);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row, 1);
    layout->addWidget(StatusBar1);

    connect(lbStars, &QListView::doubleClicked, this, [this] { lbStarsDblClick(); });
    connect(&document_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        // Its lines are IDs and names: moved stars change none of them.
        if (changes & (MapChange::StarList | MapChange::NamesOrTypes | MapChange::NewMap))
            fillList();
    });
}

void TlistOfStars::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fillList();
}

void TlistOfStars::fillList() {
    model->refill();
}

QString TlistOfStars::line(int row) const {
    return model->data(model->index(row), Qt::DisplayRole).toString();
}

void TlistOfStars::lbStarsDblClick() {
    StarMap& map = document_.map;
    const QModelIndex selected = lbStars->currentIndex();
    if (selected.isValid() && lbStars->selectionModel()->isSelected(selected))
        map.currentStar = selected.row();
    if (map.currentStar < 0 || map.currentStar >= map.starCount())
        return;
    const TStars& star = map.stars[static_cast<std::size_t>(map.currentStar)];
    map.viewX = star.x;
    map.viewY = star.y;
    document_.history.notify(MapChange::CurrentStar | MapChange::View | MapChange::ShownStar);
}

} // namespace starloom
