#include "stamps/uReplace.h"

#include "app/Program.h"
#include "app/uMain.h"
#include "chart/MapChart.h"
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

std::string shownName(const TStars& star) {
    std::string name = star.name.str();
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

} // namespace

Treplace::Treplace(Program& program)
    : QWidget(program.main.get(),
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      program_(program) {
    setObjectName(QStringLiteral("replace"));
    setWindowTitle(QStringLiteral("x stars need replacement"));
    Label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("ID"), this);
    lID = namedLabel(QStringLiteral("lID"), QStringLiteral("0"), this);
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("star"), this);
    lStar = namedLabel(QStringLiteral("lStar"), QStringLiteral("1"), this);
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("Name"), this);
    lName = namedLabel(QStringLiteral("lName"), QStringLiteral("none"), this);
    Label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("x"), this);
    lX = namedLabel(QStringLiteral("lX"), QStringLiteral("0000"), this);
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("y"), this);
    lY = namedLabel(QStringLiteral("lY"), QStringLiteral("0000"), this);
    sbNext = speedButton(QStringLiteral("sbNext"), true, this);
    sbPrev = speedButton(QStringLiteral("sbPrev"), false, this);
    bbRandom = namedButton(QStringLiteral("bbRandom"), QStringLiteral("random replace"), this);
    bbClearAll = namedButton(QStringLiteral("bbClearAll"), QStringLiteral("Clear all"), this);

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
    connect(&program_.history, &MapHistory::changed, this,
            [this](MapChanges changes) { mapChanged(changes); });
}

void Treplace::showReplace() {
    if (replacement_.empty())
        return;
    replacement_.showReplace(program_.map);
    move(program_.main->pos() + QPoint(15, 50));
    showCurrent();
    show();
    raise();
    program_.history.setLocked(true);
    program_.main->Map->updateCursor();
    program_.main->repaintMap();
}

void Treplace::showCurrent() {
    const std::int32_t index = replacement_.currentIndex();
    if (index < 0 || index >= program_.map.starCount())
        return;
    const TStars& star = program_.map.stars[static_cast<std::size_t>(index)];
    setWindowTitle(QString::number(replacement_.size()) +
                   QStringLiteral(" stars need replacement"));
    lID->setText(QString::number(index + 1));
    lStar->setText(QString::number(star.starType));
    lName->setText(toQt(shownName(star)));
    lX->setText(QString::number(star.x));
    lY->setText(QString::number(star.y));
}

bool Treplace::placeShown(std::int32_t x, std::int32_t y) {
    placing_ = true;
    const bool placed = replacement_.placeCurrent(program_.map, x, y);
    if (placed) {
        program_.history.amended();
        program_.history.notify(MapChange::Positions);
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

void Treplace::bbRandomClick() {
    placing_ = true;
    const RandomReplaceResult result = replacement_.randomReplace(program_.map);
    if (result.placed > 0) {
        program_.history.amended();
        program_.history.notify(MapChange::Positions);
    }
    placing_ = false;
    if (result.stopped) {
        const QString text = QString::number(replacement_.size()) +
                             QStringLiteral(" planets could not be reset. Press OK to drop or "
                                            "Cancel to replace manually");
        if (program_.dialogs.askYesNo(this, text, AskKind::WarningOkCancel)) {
            bbClearAllClick();
            return;
        }
        replacement_.rewind();
    }
    afterChange();
}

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

void Treplace::finish() {
    program_.history.setLocked(false);
    hide();
}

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
    program_.main->Map->updateCursor();
    program_.main->repaintMap();
}

void Treplace::closeEvent(QCloseEvent* event) {
    if (replacement_.replaceMode())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace starloom
