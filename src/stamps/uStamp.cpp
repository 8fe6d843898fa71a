/*
 * Keeps one stamp of the stamp folder loaded and ties the labels, the buttons and the chart's
 * placement tool to it. The combo box's text names the file, loadStamp() reads it into
 * loadedStamp, and showLoaded() carries the outcome to the controls and the chart. repaintChart()
 * decides whether the tool is active, so a change to "add" or to the loaded stamp has to end
 * there. A click on the chart reaches addStampToStars(), which hands the placement to the
 * document's history.
 */
#include "stamps/uStamp.h"

#include "chart/ChartTools.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "settings/Paths.h"
#include "stamps/StampPlacement.h"
#include "stamps/uEditStamp.h"
#include "stamps/uStampDrawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QToolButton>

namespace starloom {

namespace {

// The palette's 87 x 87 preview of the loaded stamp.
class StampPreview : public QWidget {
public:
    // Keeps a reference to the palette's loadedStamp, not a copy, so after a load an update() is
    // enough to show the new stars.
    StampPreview(const Stamp& stamp, QWidget* parent) : QWidget(parent), stamp_(stamp) {
        setObjectName(QStringLiteral("map"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setPen(Qt::white);
        p.setBrush(Qt::black);
        drawStampStars(p, StampBox{width(), height(), stamp_.size}, stamp_.stars, 1);
    }

private:
    const Stamp& stamp_;
};

} // namespace

Tstamp::Tstamp(Document& document, WindowHost& host, Dialogs& dialogs, const TPath& paths,
               TeditStamp& editor)
    : QWidget(host.hostWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                      Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document), host_(host), dialogs_(dialogs), paths_(paths), editor_(editor) {
    setObjectName(QStringLiteral("Stamp"));
    setWindowTitle(tr("Stamp"));
    setFixedSize(245, 89);
    map = new StampPreview(loadedStamp, stampPanel(this, 0, 0, kPreviewBox));
    map->setGeometry(1, 1, kPreviewBox, kPreviewBox);

    cbStamps = new QComboBox(this);
    cbStamps->setObjectName(QStringLiteral("cbStamps"));
    // Must come before the connections below: a combo box has a line edit only once it is
    // editable, and lineEdit() would return null otherwise.
    cbStamps->setEditable(true);
    cbStamps->setInsertPolicy(QComboBox::NoInsert);
    cbStamps->setGeometry(95, 3, 146, 22);

    bbAdd = new QToolButton(this);
    bbAdd->setObjectName(QStringLiteral("bbAdd"));
    bbAdd->setText(tr("add"));
    bbAdd->setCheckable(true);
    bbAdd->setToolTip(tr("While down, a click on the map places the stamp"));
    bbAdd->setGeometry(95, 29, 48, 22);
    cbStayDown = new QCheckBox(tr("stay down"), this);
    cbStayDown->setObjectName(QStringLiteral("cbStayDown"));
    cbStayDown->setGeometry(150, 29, 91, 22);

    Label3 = namedLabel(QStringLiteral("Label3"), tr("# stars:"), this);
    Label3->setGeometry(95, 54, 46, 16);
    cNumStars = namedLabel(QStringLiteral("cNumStars"), QStringLiteral("000"), this);
    cNumStars->setGeometry(141, 54, 48, 16);
    Label1 = namedLabel(QStringLiteral("Label1"), tr("size: "), this);
    Label1->setGeometry(95, 70, 46, 16);
    cSize = namedLabel(QStringLiteral("cSize"), tr("%1 ly").arg(QStringLiteral("0000")), this);
    cSize->setGeometry(141, 70, 56, 16);
    bbEdit = namedButton(QStringLiteral("bbEdit"), tr("edit"), this);
    bbEdit->setToolTip(tr("Open the stamp in the stamp editor"));
    bbEdit->setGeometry(197, 62, 44, 23);

    // activated is emitted for a choice by the user, not when code sets the index or the text, so
    // FormShow() and stampSaved() call loadStamp() themselves.
    connect(cbStamps, &QComboBox::activated, this, [this] { cbStampsChange(); });
    connect(cbStamps->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when the field merely loses focus; the comparison avoids
        // reading the loaded stamp again each time.
        if (cbStamps->currentText() != loadedName_)
            cbStampsChange();
    });
    connect(bbAdd, &QToolButton::clicked, this, [this] { bbAddClick(); });
    connect(bbEdit, &QPushButton::clicked, this, [this] { bbEditClick(); });
    // toggled covers releases made by code as well as clicks, so the tool follows the button
    // either way.
    connect(bbAdd, &QToolButton::toggled, this, [this] { repaintChart(); });
    connect(&editor_, &TeditStamp::stampSaved, this,
            [this](const QString& name) { stampSaved(name); });
    host_.chartTools().add(tool_);
}

Tstamp::~Tstamp() {
    // The tool is a member, so it is taken off the chart's tools before it is destroyed.
    host_.chartTools().remove(tool_);
}

void Tstamp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void Tstamp::FormShow() {
    getStamps();
    // getStamps() put the old text back, so the first item is chosen explicitly here: with "a" and
    // "b" in the folder and "b" shown before, "a" is loaded.
    cbStamps->setCurrentIndex(cbStamps->count() > 0 ? 0 : -1);
    cbStamps->setEditText(cbStamps->count() > 0 ? cbStamps->itemText(0) : QString());
    loadStamp();
    map->update();
}

void Tstamp::getStamps() {
    // The namespace has to be spelled out, because the member function of the same name hides the
    // free one.
    const auto names = starloom::getStamps(paths_.programDir);
    if (!names)
        return;
    const QString text = cbStamps->currentText();
    // Clearing and refilling would otherwise announce index and text changes that no user made.
    // The text is put back while signals are still blocked, even if no item has that name any
    // more.
    cbStamps->blockSignals(true);
    cbStamps->clear();
    for (const std::string& name : *names)
        cbStamps->addItem(fromPath(name));
    cbStamps->setEditText(text);
    cbStamps->blockSignals(false);
}

void Tstamp::stampSaved(const QString& savedName) {
    getStamps();
    // The saved name must also be in the refreshed list, which stays the old one when the folder
    // could not be read.
    if (!hasStamp() && cbStamps->findText(savedName) >= 0) {
        cbStamps->setEditText(savedName);
        loadStamp();
    }
}

bool Tstamp::loadStamp() {
    // An error box can take the focus from the combo box, which fires editingFinished while the
    // bad name is still in the field. Without this test that would start the same load again from
    // inside the first one.
    if (loading_)
        return false;
    if (cbStamps->count() == 0) {
        // No stamp yet: nothing to load and nothing to place.
        loadedStamp = {};
        loadedName_.clear();
        showLoaded();
        return true;
    }
    loading_ = true;
    const QString name = cbStamps->currentText();
    bool loaded = true;
    try {
        // Assigned only once the whole file was read.
        loadedStamp = starloom::loadStamp(paths_.programDir, toPath(name));
        loadedName_ = name;
    } catch (const std::exception& e) {
        dialogs_.error(this, errorText(e));
        // Goes back to the name of the stamp still loaded, or to an empty text if there is none,
        // so that the text and loadedStamp agree again.
        cbStamps->setEditText(loadedName_);
        loaded = false;
    }
    // Also after a failure: with no stamp loaded before, the labels and
    // buttons must not offer the design-time placeholders.
    showLoaded();
    // Lowered on success and failure alike; a return placed before this line would block later
    // loads.
    loading_ = false;
    return loaded;
}

bool Tstamp::hasStamp() const {
    // Judged by the name and not by the stars, so a stamp file without any stars still counts as
    // loaded.
    return !loadedName_.isEmpty();
}

void Tstamp::showLoaded() {
    cSize->setText(tr("%1 ly").arg(loadedStamp.size));
    cNumStars->setText(QString::number(loadedStamp.stars.size()));
    const bool any = hasStamp();
    // Released before the button is disabled below, since a disabled button that was still down
    // could not be clicked up.
    if (!any)
        releaseAdd();
    bbAdd->setEnabled(any);
    bbEdit->setEnabled(any);
    map->update();
    repaintChart();
}

void Tstamp::cbStampsChange() {
    loadStamp();
    map->update();
}

void Tstamp::bbAddClick() {
    repaintChart();
}

void Tstamp::bbEditClick() {
    // The editor reads the file into a stamp of its own, so edits there leave loadedStamp alone.
    editor_.openStamp(cbStamps->currentText());
}

bool Tstamp::addDown() const {
    return bbAdd->isChecked() && hasStamp();
}

bool Tstamp::stayDown() const {
    return cbStayDown->isChecked();
}

void Tstamp::releaseAdd() {
    // Does nothing when the button is already up, so showLoaded() can call it without checking
    // first.
    if (!bbAdd->isChecked())
        return;
    bbAdd->setChecked(false);
    repaintChart();
}

void Tstamp::addStampToStars(std::int32_t x, std::int32_t y) {
    if (!hasStamp())
        return;
    StampPlaced placed = placeStamp(document_.map, document_.namePool, loadedStamp.stars, x, y);
    // Only the edit is moved into the history; the result is a separate member and is still read
    // for the status message below.
    document_.history.push(tr("place stamp"), std::move(placed.edit));
    host_.showStatusMessage(QString::fromStdString(placementSummary(placed.result)));
}

void Tstamp::repaintChart() {
    ChartTools& tools = host_.chartTools();
    // Can be called repeatedly: a tool that is already active is not activated again. changed() is
    // called in each case, so the chart also follows a new stamp loaded while "add" stays down.
    if (!addDown())
        tools.deactivate(tool_);
    else if (!tools.isActivated(tool_))
        // Pick position and replacement take the click while they are on.
        tools.activate(tool_, {ChartToolId::Replacement, ChartToolId::PickPosition});
    tools.changed();
}

} // namespace starloom
