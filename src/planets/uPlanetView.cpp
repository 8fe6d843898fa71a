/*
 * Shows one star in a small tool window and lets the user edit, delete or step through stars.
 * showStar fills the fields and copies the star into editStar_, where entered and picked positions
 * wait while the map keeps its own values. bbUpdateClick turns the field texts into an edit for
 * the history; bbUndoClick throws them away by showing the star again. Changes of the document
 * come back through the history's signal and refresh the view, so handlers that push an edit must
 * expect showStar to run in between.
 */
#include "planets/uPlanetView.h"

#include "document/EditCommands.h"
#include "document/MapHistory.h"
#include "chart/ChartTools.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/TextCodec.h"
#include "util/Numbers.h"
#include "util/Text.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace starloom {

namespace {

// The pick cross.
QIcon pickIcon() {
    QPixmap pixmap(14, 14);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(160, 0, 0), 1));
    p.drawLine(7, 0, 7, 13);
    p.drawLine(0, 7, 13, 7);
    p.drawEllipse(3, 3, 8, 8);
    return QIcon(pixmap);
}

QLineEdit* field(const QString& name, const QString& hint, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    return edit;
}

QToolButton* toolButton(const QString& name, const QIcon& icon, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setAutoRaise(false);
    return b;
}

} // namespace

TplanetView::TplanetView(Document& document, WindowHost& host, Dialogs& dialogs)
    : QWidget(host.hostWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document), host_(host), dialogs_(dialogs), map_(document.map) {
    setObjectName(QStringLiteral("planetView"));
    setWindowTitle(tr("no planet selected"));
    setFixedSize(238, 109);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    sbNext = toolButton(QStringLiteral("sbNext"), triangleIcon(Qt::UpArrow, 12, QColor(0, 0, 128)),
                        this);
    sbNext->setGeometry(3, 3, 20, 48);
    sbPrev = toolButton(QStringLiteral("sbPrev"),
                        triangleIcon(Qt::DownArrow, 12, QColor(0, 0, 128)), this);
    sbPrev->setGeometry(3, 57, 20, 48);

    namedLabel(QStringLiteral("Label1"), tr("name"), this)->setGeometry(28, 5, 34, 20);
    inPlanetName =
        field(QStringLiteral("inPlanetName"), tr("Planet name (max 40 chars)"), this);
    inPlanetName->setMaxLength(40);
    inPlanetName->setGeometry(62, 5, 172, 20);

    namedLabel(QStringLiteral("Label2"), tr("x-pos"), this)
        ->setGeometry(28, 30, 34, 20);
    inXPos =
        field(QStringLiteral("inXPos"), tr("X-Position in ly (max  30.000)"), this);
    inXPos->setGeometry(62, 30, 52, 20);
    namedLabel(QStringLiteral("Label3"), tr("y-pos"), this)
        ->setGeometry(120, 30, 32, 20);
    inYPos =
        field(QStringLiteral("inYPos"), tr("Y-Position in ly (max  30.000)"), this);
    inYPos->setGeometry(152, 30, 52, 20);
    sbPickPos = toolButton(QStringLiteral("sbPickPos"), pickIcon(), this);
    sbPickPos->setCheckable(true);
    sbPickPos->setToolTip(tr("Pick new Position (click on Map)"));
    sbPickPos->setGeometry(210, 30, 24, 20);

    namedLabel(QStringLiteral("Label4"), tr("star"), this)->setGeometry(28, 55, 34, 20);
    cbStar = new QComboBox(this);
    cbStar->setObjectName(QStringLiteral("cbStar"));
    // Editable, so that a type beyond the listed 1 to 21 can be shown and typed; NoInsert keeps
    // typed values out of the list.
    cbStar->setEditable(true);
    cbStar->setInsertPolicy(QComboBox::NoInsert);
    cbStar->setToolTip(tr("star-heat"));
    for (int t = 1; t <= 21; ++t)
        cbStar->addItem(QString::number(t));
    cbStar->setGeometry(62, 55, 52, 21);
    bbCenter = namedButton(QStringLiteral("bbCenter"), tr("C"), this);
    bbCenter->setToolTip(tr("Center on planet"));
    bbCenter->setGeometry(152, 55, 36, 21);
    bbDel = namedButton(QStringLiteral("bbDel"), tr("del"), this);
    bbDel->setToolTip(tr("Delete current planet (Ctrl+Z brings it back)"));
    bbDel->setGeometry(194, 55, 40, 21);

    bbUpdate = namedButton(QStringLiteral("bbUpdate"), tr("Update"), this);
    bbUpdate->setToolTip(tr("set as new values"));
    bbUpdate->setGeometry(62, 82, 84, 23);
    bbUndo = namedButton(QStringLiteral("bbUndo"), tr("Undo"), this);
    bbUndo->setToolTip(tr("stick with old data"));
    bbUndo->setGeometry(150, 82, 84, 23);
    // Adding items to an empty box selects the first, which would show type 1 with no star viewed.
    // This runs before the signals are connected, so it does not count as an edit.
    cbStar->setEditText(QString());
    bbUpdate->setEnabled(false);
    bbUndo->setEnabled(false);

    for (QLineEdit* e : {inPlanetName, inXPos, inYPos})
        connect(e, &QLineEdit::textChanged, this, [this] { fieldsChanged(); });
    // Unlike the line edits, this handler can open an error box and repaints the map, so it must
    // stay quiet while showStar fills the fields.
    connect(cbStar, &QComboBox::editTextChanged, this, [this] {
        if (!filling_)
            cbStarUserChange();
    });
    inXPos->installEventFilter(this);
    inYPos->installEventFilter(this);
    connect(bbUpdate, &QPushButton::clicked, this, [this] { bbUpdateClick(); });
    connect(bbUndo, &QPushButton::clicked, this, [this] { bbUndoClick(); });
    connect(sbNext, &QToolButton::clicked, this, [this] { sbNextClick(); });
    connect(sbPrev, &QToolButton::clicked, this, [this] { sbPrevClick(); });
    connect(bbCenter, &QPushButton::clicked, this, [this] { bbCenterClick(); });
    connect(bbDel, &QPushButton::clicked, this, [this] { bbDelClick(); });

    host_.chartTools().add(tool_);
    // toggled fires for clicks and for setChecked alike, so the button's state is the one switch
    // for the tool: sbPickPosClick and pickPositionUp only set it.
    connect(sbPickPos, &QToolButton::toggled, this, [this](bool down) {
        ChartTools& tools = host_.chartTools();
        if (down)
            // The replacement keeps the click while it waits.
            tools.activate(tool_, {ChartToolId::Replacement});
        else
            tools.deactivate(tool_);
    });

    // A visible view never shows a star that has moved, changed or gone.
    connect(&document_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        // ShownStar opens the view even when it is hidden; other changes to stars only refresh a
        // view that is already open.
        if ((changes & MapChange::ShownStar) || (isVisible() && (changes & MapChange::Stars)))
            showStar(map_.currentStar);
    });
}

// The constructor gave the tool to the chart's tools, so it has to be taken out there before it is
// destroyed with the view. The host must therefore outlive this window.
TplanetView::~TplanetView() {
    host_.chartTools().remove(tool_);
}

// The index is checked against the present count, because stars may have been deleted since it was
// stored.
bool TplanetView::viewsStar() const {
    return viewedStar_ >= 0 && viewedStar_ < map_.starCount();
}

// Changes nothing in the map; the View change only asks for a redraw.
void TplanetView::repaintMap() {
    document_.history.notify(MapChange::View);
}

// An index outside the map, -1 included, empties the fields and shows a grey hint in place of the
// name. Either way the pending edits are lost and the window comes up.
void TplanetView::showStar(std::int32_t index) {
    filling_ = true;
    if (index < 0 || index >= map_.starCount()) {
        viewedStar_ = -1;
        setWindowTitle(tr("no planet selected"));
        inPlanetName->setText(tr("{ no planet selected }"));
        QPalette palette = inPlanetName->palette();
        palette.setColor(QPalette::Text, QColor(192, 192, 192));
        inPlanetName->setPalette(palette);
        inXPos->clear();
        inYPos->clear();
        cbStar->setEditText(QString());
    } else {
        viewedStar_ = index;
        const TStars& star = map_.stars[static_cast<std::size_t>(index)];
        setWindowTitle(QString::number(index + 1) + QStringLiteral(" | ") + toQt(star.name.str()));
        inPlanetName->setText(toQt(trimControl(star.name.view())));
        QPalette palette = inPlanetName->palette();
        palette.setColor(QPalette::Text, Qt::black);
        inPlanetName->setPalette(palette);
        inXPos->setText(QString::number(star.x));
        inYPos->setText(QString::number(star.y));
        cbStar->setEditText(QString::number(star.starType));
        // A working copy: positions entered or picked later go in here and leave the map's star
        // alone.
        editStar_ = star;
    }
    filling_ = false;
    // Must follow the filling: each setText that changed a text has just enabled both buttons
    // through fieldsChanged.
    bbUpdate->setEnabled(false);
    bbUndo->setEnabled(false);
    if (!isVisible())
        show();
    raise();
    // Gives the keyboard back to the main window, so that stepping or picking does not leave the
    // focus here.
    host_.hostWidget()->activateWindow();
}

void TplanetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TplanetView::FormShow() {
    QWidget* host = host_.hostWidget();
    // Runs at each showing, so a window the user dragged away returns to its place: with the
    // host's frame at 100, 50 it goes to 130, 120.
    move(host->frameGeometry().topLeft() + QPoint(30, 70));
    host->activateWindow();
}

void TplanetView::fieldsChanged() {
    bbUpdate->setEnabled(true);
    bbUndo->setEnabled(true);
}

// Runs at each change of the text, not only at the end of the input. The number is only checked
// here; it reaches the map through bbUpdateClick.
void TplanetView::cbStarUserChange() {
    fieldsChanged();
    if (!parseDecimal(fromQt(cbStar->currentText())))
        dialogs_.error(this, tr("'%1' is not a valid integer value").arg(cbStar->currentText()));
    else
        repaintMap();
}

// Enter in a position field takes the value over as pending and goes no further. Other keys reach
// the field as usual.
bool TplanetView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == inXPos)
                inXPosKeyDown();
            else if (watched == inYPos)
                inYPosKeyDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TplanetView::inXPosKeyDown() {
    positionEntered(inXPos, false);
}

void TplanetView::inYPosKeyDown() {
    positionEntered(inYPos, true);
}

// Takes a typed coordinate into editStar_ without changing the map. A refused text brings a
// message, and the field and the pending value go back to what the map holds. With no star viewed
// there is nothing to go back to, so the text stays.
void TplanetView::positionEntered(QLineEdit* field, bool isY) {
    // A reference, so that both branches below write straight into the chosen coordinate.
    std::uint16_t& pending = isY ? editStar_.y : editStar_.x;
    if (const auto value = planetCoordinate(fromQt(field->text()))) {
        pending = static_cast<std::uint16_t>(*value);
    } else {
        dialogs_.message(this, toQt(invalidCoordinateMessage(fromQt(field->text()))));
        if (viewsStar()) {
            const TStars& star = map_.stars[static_cast<std::size_t>(viewedStar_)];
            pending = isY ? star.y : star.x;
            field->setText(QString::number(pending));
        }
    }
    repaintMap();
}

void TplanetView::bbUpdateClick() {
    if (!viewsStar())
        return;
    // The name is stored in a one-byte code page. A character that does not fit stops the update
    // here instead of being replaced unnoticed.
    const auto name = fromQtExact(inPlanetName->text());
    if (!name) {
        dialogs_.message(this, notInCodePage(inPlanetName->text()));
        return;
    }
    const PlanetFields fields{*name, fromQt(inXPos->text()), fromQt(inYPos->text()),
                              fromQt(cbStar->currentText())};
    std::unique_ptr<MapEdit> edit;
    try {
        // Gets the texts as typed and refuses bad ones by throwing. Nothing has been pushed by
        // then, and the user's input stays in the fields for correction.
        edit = updateStar(map_, viewedStar_, fields);
    } catch (const EditRefused& e) {
        dialogs_.message(this, toQt(e.what()));
        return;
    }
    // The push can signal a change, and the handler then shows map_.currentStar, which may be
    // another star and overwrites viewedStar_. The saved index brings the edited star back.
    const std::int32_t viewed = viewedStar_;
    document_.history.push(tr("Update", "undo step"), std::move(edit));
    showStar(viewed);
}

// Takes back only what was typed or picked since the star was shown; the history is not involved.
void TplanetView::bbUndoClick() {
    showStar(viewedStar_);
    repaintMap();
}

// Wraps round: with five stars, index 4 is followed by 0. With no star viewed it starts at 0, and
// an empty map gives -1, which shows the empty view.
void TplanetView::sbNextClick() {
    const std::int32_t n = map_.starCount();
    std::int32_t index = -1;
    if (n > 0)
        index = viewsStar() && viewedStar_ < n - 1 ? viewedStar_ + 1 : 0;
    showStar(index);
    map_.currentStar = index;
    document_.history.notify(MapChange::CurrentStar);
}

// The mirror of sbNextClick: index 0 is followed by the last star, which is also the start when
// none is viewed.
void TplanetView::sbPrevClick() {
    const std::int32_t n = map_.starCount();
    std::int32_t index = -1;
    if (n > 0)
        index = viewsStar() && viewedStar_ > 0 ? viewedStar_ - 1 : n - 1;
    showStar(index);
    map_.currentStar = index;
    document_.history.notify(MapChange::CurrentStar);
}

// Uses the pending position, so a point that was entered or picked can be looked at before Update.
void TplanetView::bbCenterClick() {
    map_.viewX = editStar_.x;
    map_.viewY = editStar_.y;
    document_.history.notify(MapChange::View);
}

void TplanetView::bbDelClick() {
    if (map_.currentStar < 0 || map_.currentStar >= map_.starCount())
        return;
    document_.history.push(tr("del", "undo step"), deletePlanet(map_, map_.currentStar));
    // Comes after the push, because the change signal can show and raise this window again.
    hide();
}

// Has no effect when the button is already down, as toggled fires only on a change.
void TplanetView::sbPickPosClick() {
    sbPickPos->setChecked(true);
}

// Sets editStar_ itself, since setText does not go through positionEntered. The changed texts
// enable Update and Undo; the redraw is left to the response that PickPositionTool::place returns.
void TplanetView::pickPosition(std::int32_t x, std::int32_t y) {
    editStar_.x = static_cast<std::uint16_t>(x);
    editStar_.y = static_cast<std::uint16_t>(y);
    inXPos->setText(QString::number(x));
    inYPos->setText(QString::number(y));
}

// Releasing the button fires toggled, which deactivates the tool.
void TplanetView::pickPositionUp() {
    sbPickPos->setChecked(false);
}

} // namespace starloom
