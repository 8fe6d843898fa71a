/*
 * Turns a plain chart click into the current star, directly when the click is clear and through a
 * small list when it is not. A click reaches getNearestStar, which refills nearStars_ and then
 * calls pick, shows the list or does neither; a selection in the list runs lbSelStarClick, which
 * ends in pick as well. The list's rows follow the order of nearStars_, so a change to one must be
 * matched in the other.
 */
#include "planets/uSelStar.h"

#include "chart/ChartTools.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/TextCodec.h"

#include <algorithm>

#include <QShortcut>
#include <QCursor>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace starloom {

TselStar::TselStar(Document& document, WindowHost& host)
    : QWidget(host.hostWidget(),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document), host_(host) {
    setObjectName(QStringLiteral("selStar"));
    setWindowTitle(tr("select star .."));
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    resize(179, 235);
    lbSelStar = new QListWidget(this);
    lbSelStar->setObjectName(QStringLiteral("lbSelStar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbSelStar);
    // The selection, not the current row: a list that gets the focus makes
    // its first line current without anyone choosing it.
    lbSelStar->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lbSelStar, &QListWidget::itemSelectionChanged, this, [this] {
        if (!lbSelStar->selectedItems().isEmpty())
            lbSelStarClick();
    });
    host_.chartTools().onClick = [this](std::int32_t x, std::int32_t y) { getNearestStar(x, y); };
    // Its entries are star indices: they go when the stars move in the list.
    connect(&document_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        if (changes & (MapChange::StarList | MapChange::NewMap)) {
            nearStars_.clear();
            const QSignalBlocker blocker(lbSelStar);
            lbSelStar->clear();
        }
    });
}

TselStar::~TselStar() {
    // The callback captures this widget, so it is taken back before the widget goes; the host
    // therefore has to outlive this window.
    host_.chartTools().onClick = nullptr;
}

void TselStar::getNearestStar(std::int32_t x, std::int32_t y) {
    StarMap& map = document_.map;
    NearestStars near = getNearestStars(map, x, y);
    // Asked before the move below: choose() reads the size of nearStars, which is empty once the
    // vector has been moved out.
    const bool choose = near.choose();
    nearStars_ = std::move(near.nearStars);
    {
        const QSignalBlocker blocker(lbSelStar);
        lbSelStar->clear();
    }
    if (near.picked >= 0) {
        pick(near.picked);
        return;
    }
    if (!choose)
        return;
    const QSignalBlocker blocker(lbSelStar);
    // "ID | name": stars of one name apart by their IDs.
    for (const TNearStar& entry : nearStars_)
        lbSelStar->addItem(QString::number(entry.star + 1) + QStringLiteral(" | ") +
                           toQt(map.stars[static_cast<std::size_t>(entry.star)].name.str()));
    if (!isVisible()) {
        // Beside the click, inside the screen.
        QPoint at = QCursor::pos() + QPoint(16, 16);
        if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
            const QRect free = screen->availableGeometry();
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp forbids, when the window is wider than the screen. With left 0, right
            // 1919 and width 179, x ends at 1740 at most.
            at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - width())));
            at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - height())));
        }
        move(at);
    }
    show();
    raise();
}

void TselStar::lbSelStarClick() {
    const QList<QListWidgetItem*> selected = lbSelStar->selectedItems();
    const int row = selected.isEmpty() ? -1 : lbSelStar->row(selected.first());
    // The row is used as an index into nearStars_, so it is checked against that vector first; -1
    // means nothing is selected.
    if (row < 0 || static_cast<std::size_t>(row) >= nearStars_.size())
        return;
    pick(nearStars_[static_cast<std::size_t>(row)].star);
    hide();
}

void TselStar::pick(std::int32_t star) {
    // Set before the notice goes out, so that listeners already find the new star in the map.
    document_.map.currentStar = star;
    document_.history.notify(MapChange::CurrentStar | MapChange::ShownStar);
}

} // namespace starloom
