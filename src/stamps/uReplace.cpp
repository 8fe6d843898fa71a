/*
 * Walks the user through the stars waiting in replacement_, one at a time, until the list is
 * worked off. showReplace locks the history and puts tool_ on the chart, and finish takes both
 * back. In between, placeShown and the random button give stars new positions, with placing_ up
 * around their own notifications, because mapChanged answers any other change of positions by
 * clearing the list. After each placing, afterChange either shows an entry or finishes.
 */
#include "stamps/uReplace.h"

#include "chart/ChartTools.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/TextCodec.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace starloom {

namespace {

QToolButton* speedButton(const QString& name, bool right, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(triangleIcon(right ? Qt::RightArrow : Qt::LeftArrow, 16, QColor(0, 0, 160)));
    b->setAutoRaise(false);
    return b;
}

// Cuts trailing blanks only. For a name of nothing but blanks find_last_not_of gives npos, which
// wraps to 0 when 1 is added, so the whole name is erased.
std::string shownName(const TStars& star) {
    std::string name = star.name.str();
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

} // namespace

Treplace::Treplace(Document& document, WindowHost& host, Dialogs& dialogs)
    : QWidget(host.hostWidget(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      document_(document), host_(host), dialogs_(dialogs) {
    setObjectName(QStringLiteral("replace"));
    setWindowTitle(tr("x stars need replacement"));
    Label1 = namedLabel(QStringLiteral("Label1"), tr("ID"), this);
    lID = namedLabel(QStringLiteral("lID"), QStringLiteral("0"), this);
    Label3 = namedLabel(QStringLiteral("Label3"), tr("star"), this);
    lStar = namedLabel(QStringLiteral("lStar"), QStringLiteral("1"), this);
    Label2 = namedLabel(QStringLiteral("Label2"), tr("Name"), this);
    lName = namedLabel(QStringLiteral("lName"), tr("none"), this);
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("x"), this);
    lX = namedLabel(QStringLiteral("lX"), QStringLiteral("0000"), this);
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("y"), this);
    lY = namedLabel(QStringLiteral("lY"), QStringLiteral("0000"), this);
    sbNext = speedButton(QStringLiteral("sbNext"), true, this);
    sbPrev = speedButton(QStringLiteral("sbPrev"), false, this);
    bbRandom = namedButton(QStringLiteral("bbRandom"), tr("random replace"), this);
    bbClearAll = namedButton(QStringLiteral("bbClearAll"), tr("Clear all"), this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(lID, 0, 1);
    grid->addWidget(Label3, 0, 2);
    grid->addWidget(lStar, 0, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(lName, 1, 1, 1, 3);
    grid->addWidget(Label4, 2, 0);
    grid->addWidget(lX, 2, 1);
    grid->addWidget(Label5, 2, 2);
    grid->addWidget(lY, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(sbPrev);
    buttons->addWidget(sbNext);
    buttons->addStretch(1);
    buttons->addWidget(bbRandom);
    grid->addLayout(buttons, 3, 0, 1, 4);
    auto* clear = new QHBoxLayout;
    clear->addStretch(1);
    clear->addWidget(bbClearAll);
    grid->addLayout(clear, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    setFixedSize(220, 115);

    connect(sbNext, &QToolButton::clicked, this, [this] { sbNextClick(); });
    connect(sbPrev, &QToolButton::clicked, this, [this] { sbPrevClick(); });
    connect(bbRandom, &QPushButton::clicked, this, [this] { bbRandomClick(); });
    connect(bbClearAll, &QPushButton::clicked, this, [this] { bbClearAllClick(); });
    connect(&document_.history, &MapHistory::changed, this,
            [this](MapChanges changes) { mapChanged(changes); });
    host_.chartTools().add(tool_);
}

// The tool is a member and refers to this window, so it has to leave the chart's tools before it
// is destroyed along with the window.
Treplace::~Treplace() {
    host_.chartTools().remove(tool_);
}

// With an empty list nothing is locked or activated, as no placing would follow to reach finish
// and undo it.
void Treplace::showReplace() {
    if (replacement_.empty())
        return;
    replacement_.showReplace(document_.map);
    move(host_.hostWidget()->pos() + QPoint(15, 50));
    showCurrent();
    show();
    raise();
    document_.history.setLocked(true);
    // Nothing interrupts it.
    host_.chartTools().activate(tool_);
}

// An index outside the map leaves the labels as they were instead of reading past the stars. The
// ID shown is the index plus one, so the star at index 0 has ID 1.
void Treplace::showCurrent() {
    const std::int32_t index = replacement_.currentIndex();
    if (index < 0 || index >= document_.map.starCount())
        return;
    const TStars& star = document_.map.stars[static_cast<std::size_t>(index)];
    setWindowTitle(tr("%1 stars need replacement").arg(replacement_.size()));
    lID->setText(QString::number(index + 1));
    lStar->setText(QString::number(star.starType));
    lName->setText(toQt(shownName(star)));
    lX->setText(QString::number(star.x));
    lY->setText(QString::number(star.y));
}

// placing_ must be up before notify and down only after it: mapChanged would otherwise take this
// Positions change for a foreign one and clear the stars still waiting. When the spot is refused,
// neither the history nor the window is told anything.
bool Treplace::placeShown(std::int32_t x, std::int32_t y) {
    placing_ = true;
    const bool placed = replacement_.placeCurrent(document_.map, x, y);
    if (placed) {
        document_.history.amended();
        document_.history.notify(MapChange::Positions);
    }
    placing_ = false;
    if (placed)
        afterChange();
    return placed;
}

void Treplace::sbNextClick() {
    replacement_.next();
    showCurrent();
}

void Treplace::sbPrevClick() {
    replacement_.previous();
    showCurrent();
}

// One press can both place stars and stop: if three of five find a spot, the history is told of
// the three before the message appears. The message reads size() after the placing, so that it
// counts the stars left over.
void Treplace::bbRandomClick() {
    placing_ = true;
    const RandomReplaceResult result = replacement_.randomReplace(document_.map);
    if (result.placed > 0) {
        document_.history.amended();
        document_.history.notify(MapChange::Positions);
    }
    placing_ = false;
    if (result.stopped) {
        // The extent is full: the rest keep waiting rather than land on others.
        const QString text =
            replacement_.size() == 1
                ? tr("No free position is left in the map for the waiting star. Place it by "
                     "hand, or press \"Clear all\" to leave it on the star it met.")
                : tr("No free position is left in the map for the %1 waiting stars. Place them "
                     "by hand, or press \"Clear all\" to leave them on the stars they met.")
                      .arg(replacement_.size());
        dialogs_.message(this, text);
        replacement_.rewind();
    }
    afterChange();
}

// Writes nothing to the map, so the stars keep their positions and no change has to be notified.
void Treplace::bbClearAllClick() {
    replacement_.clearAll();
    finish();
}

void Treplace::afterChange() {
    if (replacement_.replaceMode())
        showCurrent();
    else
        finish();
}

// Takes back what showReplace set up, and expects the list to be done: hide leads through
// hideEvent to a redraw of the chart.
void Treplace::finish() {
    document_.history.setLocked(false);
    host_.chartTools().deactivate(tool_);
    hide();
}

// A change of names or types alone lets the wait go on. Deleting the star at index 3, by contrast,
// would make an entry 7 stand for the star that was at 8.
void Treplace::mapChanged(MapChanges changes) {
    if (placing_ || !replacement_.replaceMode())
        return;
    // Entries are star indices, and the spots they may take were counted
    // from the positions: another change of either ends the wait.
    if (changes & (MapChange::StarList | MapChange::NewMap | MapChange::Positions))
        bbClearAllClick();
}

void Treplace::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FormHide();
}

void Treplace::FormHide() {
    // The stars that were listed are drawn again.
    host_.chartTools().changed();
}

// finish uses hide, which sends no close event, so this refusal cannot hold the window back at the
// end.
void Treplace::closeEvent(QCloseEvent* event) {
    if (replacement_.replaceMode())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace starloom
