/*
 * Lets the user pick a scaling factor per axis and turns the two factors into one undoable change
 * of the map. A slider move goes through factorChanged, which stores the factor and rewrites that
 * axis's labels from the document's extent. OK hands the stored factors to planResize, applies the
 * plan, pushes the edit onto the history and passes the collided stars to the replacement window.
 * FormShow has to run before a showing, since the constructor leaves the figures at "0" and does
 * not read the map.
 */
#include "tools/uResize.h"

#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "stamps/uReplace.h"
#include "tools/Resize.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSlider>

namespace starloom {

namespace {

// Both bars get the same range and start, so a position copied from one to the other stands for
// the same factor.
QSlider* factorBar(const QString& name, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(kFactorMinPosition, kFactorMaxPosition);
    bar->setValue(kFactorUnitPosition);
    // Tick marks at the two ends only.
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(kFactorMaxPosition - kFactorMinPosition);
    bar->setPageStep(kFactorUnitPosition / 4);
    return bar;
}

// The minimum width keeps the column from shifting as the number of digits changes while a bar is
// dragged.
QLabel* valueLabel(const QString& name, QWidget* parent) {
    QLabel* label = namedLabel(name, QStringLiteral("0"), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(50);
    return label;
}

} // namespace

TResize::TResize(Document& document, WindowHost& host, Dialogs& dialogs, Treplace& replace)
    : QDialog(host.hostWidget(), Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                      Qt::WindowCloseButtonHint),
      document_(document), dialogs_(dialogs), replace_(replace) {
    setObjectName(QStringLiteral("Resize"));
    setWindowTitle(tr("resize map"));
    lSizeX = valueLabel(QStringLiteral("lSizeX"), this);
    lSizeY = valueLabel(QStringLiteral("lSizeY"), this);
    lFactorX = valueLabel(QStringLiteral("lFactorX"), this);
    lFactorY = valueLabel(QStringLiteral("lFactorY"), this);
    lNewSizeX = valueLabel(QStringLiteral("lNewSizeX"), this);
    lNewSizeY = valueLabel(QStringLiteral("lNewSizeY"), this);
    tbFactorX = factorBar(QStringLiteral("tbFactorX"), this);
    tbFactorY = factorBar(QStringLiteral("tbFactorY"), this);
    cbKeepProp = new QCheckBox(tr("keep proportion"), this);
    cbKeepProp->setObjectName(QStringLiteral("cbKeepProp"));
    cbKeepProp->setChecked(true);
    bbOK = namedButton(QStringLiteral("bbOK"), tr("OK"), this);
    BitBtn2 = namedButton(QStringLiteral("BitBtn2"), tr("Cancel"), this);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    const auto head = [this](const QString& text) { return new QLabel(text, this); };
    grid->addWidget(head(tr("x:")), 0, 1, Qt::AlignRight);
    grid->addWidget(head(tr("y:")), 0, 2, Qt::AlignRight);
    grid->addWidget(head(tr("size (ly)")), 1, 0);
    grid->addWidget(lSizeX, 1, 1);
    grid->addWidget(lSizeY, 1, 2);
    grid->addWidget(head(tr("factor (%)")), 2, 0);
    grid->addWidget(lFactorX, 2, 1);
    grid->addWidget(lFactorY, 2, 2);
    grid->addWidget(head(tr("new size (ly)")), 3, 0);
    grid->addWidget(lNewSizeX, 3, 1);
    grid->addWidget(lNewSizeY, 3, 2);
    grid->addWidget(head(tr("x ->")), 4, 0);
    grid->addWidget(tbFactorX, 4, 1, 1, 2);
    grid->addWidget(head(tr("y ->")), 5, 0);
    grid->addWidget(tbFactorY, 5, 1, 1, 2);
    grid->addWidget(cbKeepProp, 6, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 7, 0, 1, 3);
    grid->setColumnMinimumWidth(1, 90);
    grid->setColumnMinimumWidth(2, 90);
    // The dialog takes the size its layout asks for and the user cannot drag it larger or smaller.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the bars have their start values, so building the dialog runs no handler.
    // valueChanged also fires when code moves a bar, and the coupling of the two bars relies on
    // that; clicked does not fire on setChecked.
    connect(tbFactorX, &QSlider::valueChanged, this, [this] { tbFactorXChange(); });
    connect(tbFactorY, &QSlider::valueChanged, this, [this] { tbFactorYChange(); });
    connect(cbKeepProp, &QCheckBox::clicked, this, [this] { cbKeepPropClick(); });
    connect(bbOK, &QPushButton::clicked, this, [this] { bbOKClick(); });
    // Cancel has nothing to restore, because the map is not changed before OK.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TResize::FormShow() {
    const Extent& e = document_.map.extent;
    lSizeX->setText(QString::number(e.sizeX));
    lSizeY->setText(QString::number(e.sizeY));
    lFactorX->setText(QStringLiteral("100"));
    lFactorY->setText(QStringLiteral("100"));
    lNewSizeX->setText(lSizeX->text());
    lNewSizeY->setText(lSizeY->text());
    // setValue signals only when the position really changes. A bar already at the unit position
    // runs no handler, which is why the labels above and the factors below are written directly as
    // well.
    tbFactorX->setValue(kFactorUnitPosition);
    tbFactorY->setValue(kFactorUnitPosition);
    // Set after the bars, so that the handlers they may have run cannot leave another value here.
    factorX = 1.0;
    factorY = 1.0;
}

void TResize::tbFactorXChange() {
    factorChanged(true);
}

void TResize::tbFactorYChange() {
    factorChanged(false);
}

// The factor is stored before the other bar is touched, so when the nested call for that bar
// returns, both factors and both sets of labels agree.
void TResize::factorChanged(bool isX) {
    QSlider* bar = isX ? tbFactorX : tbFactorY;
    QSlider* other = isX ? tbFactorY : tbFactorX;
    const double factor = factorOfPosition(bar->value());
    (isX ? factorX : factorY) = factor;
    // The new size is worked out from the map's present extent and not from the last label, so
    // moving a bar back and forth does not compound the factors.
    const Extent& e = document_.map.extent;
    (isX ? lFactorX : lFactorY)->setText(QString::number(factorPercent(factor)));
    (isX ? lNewSizeX : lNewSizeY)
        ->setText(QString::number(scaledSize(isX ? e.sizeX : e.sizeY, factor)));
    if (cbKeepProp->isChecked() && other->value() != bar->value())
        other->setValue(bar->value());
}

// On checking, y gives way to x: with x at 120 % and y at 80 %, both end at 120 %. The move of the
// y bar updates its factor and labels through valueChanged. Unchecking leaves both bars where they
// are.
void TResize::cbKeepPropClick() {
    if (cbKeepProp->isChecked())
        tbFactorY->setValue(tbFactorX->value());
}

void TResize::bbOKClick() {
    StarMap& map = document_.map;
    ResizePlan plan;
    try {
        // Planning comes before the waiting list is cleared and before the scaling, so a refusal
        // returns with no step pushed and the dialog still open at the chosen factors.
        plan = planResize(map, factorX, factorY);
    } catch (const ResizeRefused& e) {
        dialogs_.message(this, toQt(e.what()));
        return;
    }
    Treplace& replace = replace_;
    // Stars still waiting from an earlier resize stay where they are.
    if (replace.replaceMode())
        replace.bbClearAllClick();
    // The stars placed later belong to this step: it is the last one until
    // the list is worked off, and Undo waits for that.
    auto edit = std::make_unique<PositionsEdit>(map);
    // The edit is created before the scaling and finished after it; both calls must stay on their
    // side of applyResize for the step to span the change.
    applyResize(map, plan);
    edit->finish(map);
    // The history takes ownership here and `edit` is null afterwards, so finish has to come first.
    document_.history.push(tr("resize"), std::move(edit));
    // These are indices from the plan, so no star may be removed or reordered between planning and
    // this loop.
    for (const std::int32_t index : plan.collided)
        replace.addToReplace(index);
    replace.showReplace();
    accept();
}

} // namespace starloom
