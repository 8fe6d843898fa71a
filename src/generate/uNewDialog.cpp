/*
 * Runs the wizard that starts an empty universe, a prefab galaxy or a stamp. The constructor
 * builds all pages at once and showPage switches between them. Edits on the prefab and stamp pages
 * go through refreshPreview, which turns the fields into a PreviewJob or a Refusal; the picture
 * comes back later through pictureShown. Finish on the prefab page uses the same prefabRequest and
 * seedInUse as the preview, so both describe the same map. The document is changed only after the
 * fields have passed and the save question is answered.
 */
#include "generate/uNewDialog.h"
#include "generate/RefusalText.h"

#include "document/Document.h"
#include "document/WindowHost.h"
#include "generate/GalaxyGenerator.h"
#include "generate/GenerateCommand.h"
#include "generate/MaskImage.h"
#include "generate/SeededGalaxy.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "util/Errors.h"
#include "util/Numbers.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <tuple>

namespace starloom {

namespace {

// Room for the prefab page's seven shapes.
constexpr int kExtraHeight = 60;
// The preview beside the prefab and stamp pages.
constexpr int kPreviewSide = 220;
// 220 + 16 = 236, the width the window gains when the preview shows; the panel itself takes 8
// less.
constexpr int kPanelWidth = kPreviewSide + 16;
constexpr int kNarrowWidth = 401;
// 330 in all; a page starts at 6 and is 317 high, so it ends at 323.
constexpr int kHeight = 270 + kExtraHeight;

// The wizard's field limits, the ones its hints give.
constexpr int kMinEmptySize = 50;
// The hints on the prefab page spell this limit and the next one out as plain text, so a change
// here has to be made there too.
constexpr int kMaxSize = 30000;
constexpr int kMaxStars = 10000;

QLabel* title(const QString& name, const QString& caption, QWidget* parent) {
    QLabel* l = namedLabel(name, caption, parent);
    QFont font = l->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(palette);
    return l;
}

// An empty hint means no tool tip.
QLineEdit* edit(const QString& name, const QString& text, const QString& hint, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->setMaximumWidth(90);
    return e;
}

QSpinBox* spinBox(const QString& name, int least, int most, int value, const QString& suffix,
                  QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range comes before the value, because a spin box cuts its value to the range it has at
    // that moment, 0 to 99 from the start.
    box->setRange(least, most);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setMaximumWidth(90);
    return box;
}

QSlider* knotsBar(const QString& name, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(kMinKnots, kMaxKnots);
    bar->setValue(1);
    // The slider's usual page step of 10 would jump from one end of this short range to the other.
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    bar->setToolTip(TNewDialog::tr("Choose the number of knots"));
    bar->setMaximumWidth(120);
    return bar;
}

// Labelled fields with the shape's radio group beside them. The labels share
// one width, hidden ones included, so that the fields do not move when a row
// shows or hides.
QLayout* fieldsBesideShape(std::initializer_list<std::pair<QLabel*, QWidget*>> rows,
                           RadioGroup* shape) {
    int width = 0;
    // A first pass over all rows, since the widest label has to be known before any label gets its
    // width.
    for (const auto& row : rows)
        width = std::max(width, row.first->sizeHint().width());
    auto* fields = new QFormLayout;
    for (const auto& [label, field] : rows) {
        label->setMinimumWidth(width);
        // The buddy names the field in a refusal.
        label->setBuddy(field);
        fields->addRow(label, field);
    }
    auto* content = new QHBoxLayout;
    // The stretch gives spare width to the fields, and the radio group keeps its own.
    content->addLayout(fields, 1);
    content->addWidget(shape);
    return content;
}

// All pages lie at the same place in the window, one over the other, so just one of them may be
// visible at a time; showPage sees to that.
QWidget* page(const QString& name, QWidget* parent) {
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    p->setGeometry(8, 6, 385, 257 + kExtraHeight);
    return p;
}

// Title on top, the page's own controls, the button row at the bottom.
void layOut(QWidget* page, QLabel* caption, QLayout* content, QPushButton* prev, QPushButton* next,
            QPushButton* cancel) {
    auto* buttons = new QHBoxLayout;
    // The stretch in front pushes the buttons to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(prev);
    buttons->addWidget(next);
    buttons->addSpacing(12);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(caption);
    layout->addSpacing(6);
    // The content takes the spare height, which keeps the button row at the bottom on a page with
    // few fields.
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
}

QString sizeRefusal(int value) {
    return TNewDialog::tr("%1 is not a valid size (1 - %2 ly)").arg(value).arg(kMaxSize);
}

} // namespace

// Gives nothing for text that is no integer and for a number beyond int, so the cast below cannot
// lose digits. Range checks are left to the callers.
std::optional<int> parseInteger(const QString& text) {
    const auto value = parseDecimal(text.toStdString(), std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max());
    if (!value)
        return std::nullopt;
    return static_cast<int>(*value);
}

// Document, host and dialogs are kept as references and have to outlive the wizard.
TNewDialog::TNewDialog(Document& document, WindowHost& host, Dialogs& dialogs)
    : QDialog(host.hostWidget(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document), host_(host), dialogs_(dialogs) {
    setObjectName(QStringLiteral("NewDialog"));
    setWindowTitle(tr("New .."));

    // The first page: what to create.
    p1 = page(QStringLiteral("p1"), this);
    Label10 = title(QStringLiteral("Label10"), tr("Create .."), p1);
    // BitBtn1Click picks the page by the position in this list, so the order matters.
    rg1 = new RadioGroup(QStringLiteral("rg1"), tr("Create new .."),
                         {tr(".. empty universe"), tr(".. prefab galaxy"), tr(".. stamp")}, p1);
    BitBtn1 = namedButton(QStringLiteral("BitBtn1"), tr("Next >>"), p1);
    BitBtn2 = namedButton(QStringLiteral("BitBtn2"), tr("<< Prev"), p1);
    // The first page has nothing before it; the button is there so that the row looks alike on
    // every page.
    BitBtn2->setEnabled(false);
    BitBtn3 = namedButton(QStringLiteral("BitBtn3"), tr("Cancel"), p1);
    {
        auto* content = new QVBoxLayout;
        content->addWidget(rg1);
        content->addStretch(1);
        // The order is previous, next, cancel, so BitBtn2 stands before BitBtn1 here.
        layOut(p1, Label10, content, BitBtn2, BitBtn1, BitBtn3);
    }

    // The empty universe.
    p2 = page(QStringLiteral("p2"), this);
    Label2 = title(QStringLiteral("Label2"), tr("Create empty universe .."), p2);
    Label1 = namedLabel(QStringLiteral("Label1"), tr("Maximum Size in ly"), p2);
    inSize1 = edit(QStringLiteral("inSize1"), QStringLiteral("3000"), {}, p2);
    BitBtn4 = namedButton(QStringLiteral("BitBtn4"), tr("Finish"), p2);
    BitBtn5 = namedButton(QStringLiteral("BitBtn5"), tr("<< Prev"), p2);
    BitBtn6 = namedButton(QStringLiteral("BitBtn6"), tr("Cancel"), p2);
    {
        auto* content = new QFormLayout;
        // This page does not use fieldsBesideShape, so it sets the buddy itself; aboutField needs
        // it to name the field.
        Label1->setBuddy(inSize1);
        content->addRow(Label1, inSize1);
        layOut(p2, Label2, content, BitBtn5, BitBtn4, BitBtn6);
    }

    // The prefab galaxy.
    p3 = page(QStringLiteral("p3"), this);
    Label4 = title(QStringLiteral("Label4"), tr("Create prefab galaxy .."), p3);
    const QString maxLy = tr("max 30000 ly");
    // Shared with the star count on the stamp page.
    const QString maxStars = tr("max 10000 stars");
    Label3 = namedLabel(QStringLiteral("Label3"), tr("size.x in ly"), p3);
    inSizeX = edit(QStringLiteral("inSizeX"), QStringLiteral("3000"), maxLy, p3);
    Label8 = namedLabel(QStringLiteral("Label8"), tr("size.y in ly"), p3);
    inSizeY = edit(QStringLiteral("inSizeY"), QStringLiteral("3000"), maxLy, p3);
    Label7 = namedLabel(QStringLiteral("Label7"), tr("number of stars"), p3);
    inNumStars = edit(QStringLiteral("inNumStars"), QStringLiteral("500"), maxStars, p3);
    // The order has to be that of GalaxyShape: rgShapeClick and prefabRequest cast the chosen
    // position straight to the enum.
    rgShape = new RadioGroup(QStringLiteral("rgShape"), tr("shape"),
                             {tr("Rectangle"), tr("Ellipse"), tr("Singularities"), tr("Spiral"),
                              tr("Ring"), tr("Clusters"), tr("Image")},
                             p3);
    Label9 = namedLabel(QStringLiteral("Label9"), tr("# of singularities"), p3);
    tbNumSing = knotsBar(QStringLiteral("tbNumSing"), p3);
    lArms = namedLabel(QStringLiteral("lArms"), tr("# of arms"), p3);
    inArms = spinBox(QStringLiteral("inArms"), kMinArms, kMaxArms, 2, {}, p3);
    lHole = namedLabel(QStringLiteral("lHole"), tr("hole in %"), p3);
    inHole = spinBox(QStringLiteral("inHole"), 0, kMaxHole, 50, QStringLiteral(" %"), p3);
    lClusters = namedLabel(QStringLiteral("lClusters"), tr("# of clusters"), p3);
    inClusters = spinBox(QStringLiteral("inClusters"), kMinClusters, kMaxClusters, 8, {}, p3);
    lMask = namedLabel(QStringLiteral("lMask"), tr("picture"), p3);
    // Puts the path and its button into one widget, so that they form a single form row and show
    // or hide together. The row's buddy is therefore maskRow, not inMask.
    maskRow = new QWidget(p3);
    inMask = new QLineEdit(maskRow);
    inMask->setObjectName(QStringLiteral("inMask"));
    inMask->setToolTip(tr("PNG, JPEG or BMP: stars follow its brightness"));
    bbMask = namedButton(QStringLiteral("bbMask"), QStringLiteral(".."), maskRow);
    bbMask->setMaximumWidth(28);
    {
        auto* row = new QHBoxLayout(maskRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(inMask, 1);
        row->addWidget(bbMask);
    }
    lMinDistance = namedLabel(QStringLiteral("lMinDistance"), tr("min. distance in ly"), p3);
    inMinDistance = edit(QStringLiteral("inMinDistance"), QStringLiteral("0"),
                         tr("0 = any distance, max 1000 ly"), p3);
    BitBtn7 = namedButton(QStringLiteral("BitBtn7"), tr("Finish"), p3);
    BitBtn8 = namedButton(QStringLiteral("BitBtn8"), tr("<< Prev"), p3);
    BitBtn9 = namedButton(QStringLiteral("BitBtn9"), tr("Cancel"), p3);
    layOut(p3, Label4,
           fieldsBesideShape({{Label3, inSizeX},
                              {Label8, inSizeY},
                              {Label7, inNumStars},
                              {lMinDistance, inMinDistance},
                              {Label9, tbNumSing},
                              {lArms, inArms},
                              {lHole, inHole},
                              {lClusters, inClusters},
                              {lMask, maskRow}},
                             rgShape),
           BitBtn8, BitBtn7, BitBtn9);
    // Called by hand because no click has happened yet; without it the rows of all the shapes
    // would show at once.
    rgShapeClick();

    // The new stamp: only its settings; the stamp editor makes it.
    p4 = page(QStringLiteral("p4"), this);
    Label6 = title(QStringLiteral("Label6"), tr("Create stamp .."), p4);
    Label5 = namedLabel(QStringLiteral("Label5"), tr("Maximum Size in ly"), p4);
    inStampMaxSize = edit(QStringLiteral("inStampMaxSize"), QStringLiteral("500"), {}, p4);
    Label11 = namedLabel(QStringLiteral("Label11"), tr("size.x in ly"), p4);
    inStampSizeX = edit(QStringLiteral("inStampSizeX"), QStringLiteral("500"), {}, p4);
    Label12 = namedLabel(QStringLiteral("Label12"), tr("size.y in ly"), p4);
    inStampSizeY = edit(QStringLiteral("inStampSizeY"), QStringLiteral("500"), {}, p4);
    Label14 = namedLabel(QStringLiteral("Label14"), tr("number of stars"), p4);
    inStampNumStars = edit(QStringLiteral("inStampNumStars"), QStringLiteral("100"), maxStars, p4);
    Label15 = namedLabel(QStringLiteral("Label15"), tr("# of singularities"), p4);
    tbStampNumSing = knotsBar(QStringLiteral("tbStampNumSing"), p4);
    // The order has to be that of StampShape, with the empty stamp at 0, because the position is
    // cast to the enum.
    rgStampShape =
        new RadioGroup(QStringLiteral("rgStampShape"), tr("shape .. "),
                       {tr("empty"), tr("rectangle"), tr("ellipse"), tr("singularities")}, p4);
    BitBtn10 = namedButton(QStringLiteral("BitBtn10"), tr("Finish"), p4);
    BitBtn11 = namedButton(QStringLiteral("BitBtn11"), tr("<< Prev"), p4);
    BitBtn12 = namedButton(QStringLiteral("BitBtn12"), tr("Cancel"), p4);
    layOut(p4, Label6,
           fieldsBesideShape({{Label5, inStampMaxSize},
                              {Label11, inStampSizeX},
                              {Label12, inStampSizeY},
                              {Label14, inStampNumStars},
                              {Label15, tbStampNumSing}},
                             rgStampShape),
           BitBtn11, BitBtn10, BitBtn12);
    // The state that rgStampShapeClick gives for the empty stamp, which needs one size and nothing
    // else.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label11, Label12, Label14, inStampSizeX, inStampSizeY,
                                         inStampNumStars, Label15, tbStampNumSing})
        w->hide();

    // The preview and the seed, beside the prefab and stamp pages.
    previewPanel = new QWidget(this);
    previewPanel->setObjectName(QStringLiteral("previewPanel"));
    // Starts where the narrow window ends, so it comes into view when showPage widens the window.
    previewPanel->setGeometry(kNarrowWidth, 6, kPanelWidth - 8, 257 + kExtraHeight);
    preview = new GalaxyPreview(kPreviewSide, previewPanel);
    preview->setToolTip(tr("The galaxy as Finish makes it: the whole size dashed, the game's "
                           "plane edge red where it shows"));
    lPreview = namedLabel(QStringLiteral("lPreview"), {}, previewPanel);
    // The label shows refusals as well as the star count, and those can run over several lines.
    lPreview->setWordWrap(true);
    lPreview->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lSeed = namedLabel(QStringLiteral("lSeed"), tr("seed"), previewPanel);
    inSeed = edit(QStringLiteral("inSeed"), {},
                  tr("Empty: a new random seed each time. The same seed and settings make the "
                     "same map again, also with starloom --generate --seed"),
                  previewPanel);
    inSeed->setPlaceholderText(tr("random"));
    lSeed->setBuddy(inSeed);
    bbNewSeed = namedButton(QStringLiteral("bbNewSeed"), tr("new seed"), previewPanel);
    {
        auto* seedRow = new QHBoxLayout;
        seedRow->addWidget(lSeed);
        seedRow->addWidget(inSeed, 1);
        seedRow->addWidget(bbNewSeed);
        auto* layout = new QVBoxLayout(previewPanel);
        layout->setContentsMargins(0, 4, 0, 4);
        layout->addWidget(preview);
        layout->addWidget(lPreview, 1);
        layout->addLayout(seedRow);
    }
    // Drawn before any page shows, so that seedInUse has a number to give while the seed field is
    // empty.
    randomSeed_ = newSeed();

    showPage(p1);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { BitBtn11Click(); });
    // idClicked comes from clicks on the buttons, not from a selection set in code.
    connect(rgShape->buttons, &QButtonGroup::idClicked, this, [this] { rgShapeClick(); });
    connect(bbMask, &QPushButton::clicked, this, [this] { bbMaskClick(); });
    connect(rgStampShape->buttons, &QButtonGroup::idClicked, this, [this] { rgStampShapeClick(); });
    // The Finish buttons close the wizard once their request is carried out;
    // a refused field keeps it open.
    connect(BitBtn4, &QPushButton::clicked, this, [this] {
        if (BitBtn4Click())
            done(OK);
    });
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        if (BitBtn7Click())
            done(OK);
    });
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        // Only the seed is judged here. Closing with Yes instead of OK tells the caller that a
        // stamp was chosen and is still to be made from the settings.
        if (const auto refused = seedRefusal()) {
            refuse(*refused);
            return;
        }
        done(Yes);
    });
    connect(bbNewSeed, &QPushButton::clicked, this, [this] { bbNewSeedClick(); });
    // The picture is announced by a signal, so refreshPreview returns without waiting for it.
    connect(preview, &GalaxyPreview::pictureShown, this, [this] { pictureShown(); });
    // Any field of the two pages redraws the preview.
    for (QLineEdit* field : {inSizeX, inSizeY, inNumStars, inMinDistance, inMask, inSeed,
                             inStampMaxSize, inStampSizeX, inStampSizeY, inStampNumStars})
        connect(field, &QLineEdit::textChanged, this, [this] { refreshPreview(); });
    for (QSpinBox* box : {inArms, inHole, inClusters})
        connect(box, &QSpinBox::valueChanged, this, [this] { refreshPreview(); });
    for (QSlider* bar : {tbNumSing, tbStampNumSing})
        connect(bar, &QSlider::valueChanged, this, [this] { refreshPreview(); });
    for (RadioGroup* group : {rgShape, rgStampShape})
        connect(group->buttons, &QButtonGroup::idClicked, this, [this] { refreshPreview(); });
    // Each page has its own cancel button; all of them end the wizard in the same way.
    for (QPushButton* cancel : {BitBtn3, BitBtn6, BitBtn9, BitBtn12})
        connect(cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
}

void TNewDialog::showPage(QWidget* page) {
    for (QWidget* p : {p1, p2, p3, p4})
        p->setVisible(p == page);
    // Has to be set before refreshPreview, which reads it to decide whether and what to draw.
    page_ = page;
    const bool previewed = page == p3 || page == p4;
    previewPanel->setVisible(previewed);
    // 401 wide for the first two pages, 401 + 236 = 637 with the preview beside them.
    setFixedSize(kNarrowWidth + (previewed ? kPanelWidth : 0), kHeight);
    // Needed on entering a page, since showing it changes no field and so sends no signal that
    // would draw the preview.
    refreshPreview();
}

// Only the seed and the page start afresh here; the texts and choices in the fields are not
// touched.
void TNewDialog::FormShow() {
    // An empty seed field gives a new galaxy each time, as before the preview.
    randomSeed_ = newSeed();
    showPage(p1);
}

void TNewDialog::bbNewSeedClick() {
    randomSeed_ = newSeed();
    // Clearing an empty field sends no textChanged, so the redraw has to be asked for directly.
    // Calling both in the other case would draw twice.
    if (inSeed->text().isEmpty())
        refreshPreview();
    else
        inSeed->clear(); // which redraws
}

// The preview shows the fields as they are, so they give the distance.
QString TNewDialog::latticeNote(std::int64_t onLattice) const {
    // The count is written with the digit grouping of the user's locale. A distance that does not
    // parse would read as 0.
    return tr("%1 of the stars set on a lattice to fit %2 ly apart")
        .arg(QLocale().toString(static_cast<qlonglong>(onLattice)))
        .arg(parseInteger(inMinDistance->text()).value_or(0));
}

// An empty field gives randomSeed_, which stays the same until it is drawn again, so preview and
// Finish agree. A typed number gives itself, and anything else gives nothing. Spaces around the
// text do not count.
std::optional<std::uint64_t> TNewDialog::seedInUse() const {
    const QString text = inSeed->text().trimmed();
    if (text.isEmpty())
        return randomSeed_;
    const auto seed = parseUnsigned(text.toStdString());
    if (!seed)
        return std::nullopt;
    return *seed;
}

// Both makers of a preview job call this before they succeed; their callers rely on it when they
// dereference seedInUse.
std::optional<TNewDialog::Refusal> TNewDialog::seedRefusal() const {
    if (seedInUse())
        return std::nullopt;
    return Refusal{
        inSeed,
        aboutField(inSeed,
                   tr("'%1' is not a valid seed (a whole number from 0)").arg(inSeed->text()))};
}

// Runs at every change of a field, so a refusal appears as text in the panel and not as a dialog
// that would interrupt typing.
void TNewDialog::refreshPreview() {
    if (page_ != p3 && page_ != p4)
        return;
    // The empty Refusal is only a start value; both branches below replace it.
    std::variant<PreviewJob, Refusal> made = Refusal{};
    if (page_ == p4) {
        made = stampPreview();
    } else {
        auto request = prefabRequest();
        if (auto* refused = std::get_if<Refusal>(&request)) {
            made = *refused;
        } else {
            PreviewJob job;
            job.request = std::move(std::get<GalaxyRequest>(request));
            // Names are drawn from the pool too, so the preview has to start from the document's
            // pool to match Finish.
            job.pool = document_.namePool;
            made = std::move(job);
        }
    }
    if (auto* refused = std::get_if<Refusal>(&made)) {
        // Takes the old picture away, so that it does not stand beside a message about other
        // settings.
        preview->clear();
        lPreview->setStyleSheet(QStringLiteral("color: #c00000"));
        lPreview->setText(refused->message);
        return;
    }
    PreviewJob& job = std::get<PreviewJob>(made);
    // Holds a value here, because prefabRequest and stampPreview return a Refusal for a bad seed
    // before they give a job.
    job.seed = *seedInUse();
    job.pixelRatio = devicePixelRatioF();
    // In device pixels, so that the picture stays sharp on a scaled screen: a side of 220 at a
    // ratio of 1.5 makes 330.
    job.side = static_cast<int>(preview->side() * job.pixelRatio);
    preview->request(std::move(job));
}

// Fills the text beside a finished picture, with the seed that the picture itself carries and not
// the one now in the field.
void TNewDialog::pictureShown() {
    const auto& picture = preview->picture();
    if (!picture)
        return;
    // Some refusals show only when the stars are really placed, after the fields have passed their
    // checks.
    if (!picture->refusal.isEmpty()) {
        lPreview->setStyleSheet(QStringLiteral("color: #c00000"));
        lPreview->setText(picture->refusal);
        return;
    }
    // Takes back the red that an earlier refusal may have left.
    lPreview->setStyleSheet({});
    QString text = tr("%1 stars, seed %2").arg(picture->stars.size()).arg(picture->seed);
    // What Finish will say of the same map.
    if (picture->onLattice > 0)
        text += QLatin1Char('\n') + latticeNote(picture->onLattice);
    lPreview->setText(text);
}

void TNewDialog::BitBtn1Click() {
    const int item = rg1->itemIndex();
    // Any choice other than the first two leads to the stamp page.
    showPage(item == 0 ? p2 : item == 1 ? p3 : p4);
}

void TNewDialog::BitBtn5Click() {
    showPage(p1);
}

void TNewDialog::BitBtn8Click() {
    showPage(p1);
}

void TNewDialog::BitBtn11Click() {
    showPage(p1);
}

// Shows the one row that belongs to the chosen shape and hides the others; rectangle and ellipse
// have none. Hidden fields keep their values, so they are back when the shape is chosen again.
void TNewDialog::rgShapeClick() {
    const auto shape = static_cast<GalaxyShape>(rgShape->itemIndex());
    // The casts give all tuples one type, without which the braced list could not be looped over.
    for (const auto& [label, field, of] :
         {std::tuple{Label9, static_cast<QWidget*>(tbNumSing), GalaxyShape::Singularities},
          std::tuple{lArms, static_cast<QWidget*>(inArms), GalaxyShape::Spiral},
          std::tuple{lHole, static_cast<QWidget*>(inHole), GalaxyShape::Ring},
          std::tuple{lClusters, static_cast<QWidget*>(inClusters), GalaxyShape::Clusters},
          std::tuple{lMask, maskRow, GalaxyShape::Image}}) {
        label->setVisible(shape == of);
        field->setVisible(shape == of);
    }
}

void TNewDialog::bbMaskClick() {
    FileDialogSpec spec;
    // The title is passed untranslated together with its context, the class name, under which the
    // marked text is looked up.
    spec.setTitle(metaObject()->className(), QT_TR_NOOP("Picture of the galaxy"));
    spec.fileName = inMask->text();
    spec.filter = tr("Pictures|*.png *.jpg *.jpeg *.bmp|All files|*");
    // A cancelled dialog leaves the path alone. A new path redraws the preview through
    // textChanged.
    if (const auto file = dialogs_.openFile(this, spec))
        inMask->setText(*file);
}

void TNewDialog::rgStampShapeClick() {
    const int i = rgStampShape->itemIndex();
    // An empty stamp has one maximum size for both sides; the other shapes ask for two sides and a
    // number of stars.
    Label5->setVisible(i == 0);
    inStampMaxSize->setVisible(i == 0);
    for (QWidget* w : std::initializer_list<QWidget*>{Label11, Label12, Label14, inStampSizeX,
                                                      inStampSizeY, inStampNumStars})
        w->setVisible(i != 0);
    Label15->setVisible(i == static_cast<int>(StampShape::Singularities));
    tbStampNumSing->setVisible(i == static_cast<int>(StampShape::Singularities));
}

bool TNewDialog::saveQuestion() {
    return host_.askToSaveChanges();
}

// Puts the label's text before the message, so that a refusal says which field it means: a bad
// star count starts with "number of stars: ". The label is found through its buddy, which may also
// be a widget around the field, as maskRow is for inMask. The mark of a keyboard shortcut is taken
// out.
QString TNewDialog::aboutField(const QWidget* field, const QString& message) const {
    for (const QLabel* label : findChildren<QLabel*>())
        if (label->buddy() && (label->buddy() == field || label->buddy()->isAncestorOf(field))) {
            //: A field's label, then what is wrong with what it holds.
            return tr("%1: %2").arg(label->text().remove(QLatin1Char('&')), message);
        }
    // A field that no label belongs to gets the bare message.
    return message;
}

void TNewDialog::refuseField(QWidget* field, const QString& message) {
    refuse(field, aboutField(field, message));
}

// The focus is set after the message, since a window opened later would take it away again. With
// the text selected, the next key typed replaces it.
void TNewDialog::refuse(QWidget* field, const QString& message) {
    dialogs_.message(this, message);
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->selectAll();
}

// Returns true only when the new universe is in place, which closes the wizard; false keeps it
// open for another try.
bool TNewDialog::BitBtn4Click() {
    StarMap& map = document_.map;
    // Only text that is no integer is refused. A number outside the limits is cut to them further
    // down: 20 becomes 50 and 40000 becomes 30000.
    const auto typed = parseInteger(inSize1->text());
    if (!typed) {
        refuseField(inSize1, tr("%1 is not a valid integer (50 - 30000)").arg(inSize1->text()));
        return false;
    }
    // Only now, for a request that will be carried out.
    if (!saveQuestion())
        return false;
    // The current star and the selection refer to the stars about to go, so they are dropped
    // before the content is replaced.
    map.currentStar = -1;
    map.clearSelection();
    map.mapHeader = kPrefabHeader;
    const int size = std::clamp(*typed, kMinEmptySize, kMaxSize);
    Extent& e = map.extent;
    // The plane starts at 1000, not at 0: a size of 3000 runs from 1000 to 4000 with its centre at
    // 3000 / 2 + 1000 = 2500.
    e.minX = 1000;
    e.minY = 1000;
    e.maxX = size + 1000;
    e.maxY = size + 1000;
    e.sizeX = e.maxX - e.minX;
    e.sizeY = e.maxY - e.minY;
    e.centerX = e.sizeX / 2 + e.minX;
    e.centerY = e.sizeY / 2 + e.minY;
    // Both sides are equal here; the larger one is taken as for any extent.
    e.maxSize = std::max(e.sizeX, e.sizeY);
    map.replaceContent({}, map.mapHeader);
    // Like an open, so that the new universe is in view.
    map.viewWholeMap();

    document_.history.reset(false);
    // Sent last, so that whoever listens finds the map, the view and the history finished.
    emit emptyMapMade();
    return true;
}

// Reads the prefab page into a request, or gives the first refusal with the field it concerns.
// Preview and Finish both call it, so Finish accepts no fields that the preview would refuse.
std::variant<GalaxyRequest, TNewDialog::Refusal> TNewDialog::prefabRequest() const {
    // Every field is checked before the save question; a refused request
    // changes nothing, the header and mapModified included.
    const auto notInteger = [this](QLineEdit* field) {
        // The true at the end makes refuse show this as an error instead of a plain message.
        return Refusal{
            field, aboutField(field, tr("'%1' is not a valid integer value").arg(field->text())),
            true};
    };
    // All three numbers have to parse before any range is looked at, so text in the width is
    // reported before a height that is too large.
    const auto count = parseInteger(inNumStars->text());
    if (!count)
        return notInteger(inNumStars);
    const auto height = parseInteger(inSizeY->text());
    if (!height)
        return notInteger(inSizeY);
    const auto width = parseInteger(inSizeX->text());
    if (!width)
        return notInteger(inSizeX);
    // Checks the sides before the picture is read, which uses them to bound its grid.
    for (const auto& [side, field] : {std::pair{*width, inSizeX}, std::pair{*height, inSizeY}})
        if (side < 1 || side > kMaxSize)
            return Refusal{field, aboutField(field, sizeRefusal(side))};
    // No more than a count of 0 or less asks for: no stars.
    if (*count > kMaxStars)
        return Refusal{
            inNumStars,
            aboutField(
                inNumStars,
                tr("%1 is not a valid number of stars (0 - %2)").arg(*count).arg(kMaxStars))};

    const auto apart = parseInteger(inMinDistance->text());
    if (!apart)
        return notInteger(inMinDistance);
    // A negative distance is refused, whereas a negative star count passes the check above.
    if (*apart < 0 || *apart > kMaxMinDistance)
        return Refusal{
            inMinDistance,
            aboutField(
                inMinDistance,
                tr("%1 is not a valid distance (0 - %2 ly)").arg(*apart).arg(kMaxMinDistance))};
    if (const auto refused = seedRefusal())
        return *refused;

    GalaxyRequest request;
    // Holds only while the radio buttons stand in the order of the enum.
    request.shape = static_cast<GalaxyShape>(rgShape->itemIndex());
    // The slider and the spin boxes keep their own ranges, so their values need no check. They are
    // copied even when the shape hides them.
    request.knots = tbNumSing->value();
    request.width = *width;
    request.height = *height;
    request.count = *count;
    request.arms = inArms->value();
    request.hole = inHole->value();
    request.clusters = inClusters->value();
    request.minDistance = *apart;
    if (request.shape == GalaxyShape::Image) {
        if (inMask->text().trimmed().isEmpty())
            return Refusal{inMask, tr("Choose the picture whose shape the galaxy takes")};
        try {
            // The picture is read anew on each call, that is, for every change of a field while
            // the image shape is chosen. The grid depends on the sides, so it has to follow them.
            request.mask = readDensityMask(inMask->text().trimmed(), *width, *height);
        } catch (const IoError& e) {
            // A file that cannot be read, which is common while a path is being typed, becomes a
            // refusal of this field and does not leave the function as an exception.
            return Refusal{inMask, aboutField(inMask, QString::fromStdString(e.what()))};
        }
    }
    // The generator's own check in advance, with the mask already in the request. A bad request
    // sends the user to the width, anything else, such as too little space, to the number of
    // stars.
    if (const auto refused = galaxyRefusal(request))
        return Refusal{refused->status == GenerateResult::Status::BadRequest ? inSizeX : inNumStars,
                       refusalText(*refused)};
    return request;
}

// The stamp page's counterpart of prefabRequest, used for the preview only. Ranges other than the
// smallest empty size are not judged here.
std::variant<PreviewJob, TNewDialog::Refusal> TNewDialog::stampPreview() const {
    const auto notInteger = [this](QLineEdit* field) {
        return Refusal{
            field, aboutField(field, tr("'%1' is not a valid integer value").arg(field->text())),
            true};
    };
    PreviewJob job;
    job.stamp = true;
    job.stampShape = static_cast<StampShape>(rgStampShape->itemIndex());
    GalaxyRequest& r = job.request;
    if (job.stampShape == StampShape::Empty) {
        const auto size = parseInteger(inStampMaxSize->text());
        if (!size)
            return notInteger(inStampMaxSize);
        if (*size < 1)
            return Refusal{inStampMaxSize,
                           aboutField(inStampMaxSize,
                                      tr("%1 is not a valid stamp size: it must be at least 1 ly")
                                          .arg(inStampMaxSize->text()))};
        // One number for both sides: an empty stamp is a square. The number of stars and the knots
        // stay at their defaults.
        r.width = r.height = *size;
    } else {
        // Each field is paired with a pointer into the job's own request, so the loop writes the
        // numbers straight to their places and stops at the first text that does not parse.
        for (const auto& [field, value] :
             {std::pair{inStampSizeX, &r.width}, std::pair{inStampSizeY, &r.height},
              std::pair{inStampNumStars, &r.count}}) {
            const auto v = parseInteger(field->text());
            if (!v)
                return notInteger(field);
            *value = *v;
        }
        r.knots = tbStampNumSing->value();
    }
    if (const auto refused = seedRefusal())
        return *refused;
    return job;
}

// Picks the kind of dialog by the error flag; in both cases the field gets the focus and its text
// is selected.
void TNewDialog::refuse(const Refusal& refusal) {
    if (refusal.error) {
        dialogs_.error(this, refusal.message);
        refusal.field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(refusal.field))
            edit->selectAll();
        return;
    }
    refuse(refusal.field, refusal.message);
}

// The order matters: fields first, then the save question, then the stars. A mistyped field thus
// never costs the user an answer about saving.
bool TNewDialog::BitBtn7Click() {
    StarMap& map = document_.map;
    auto made = prefabRequest();
    if (const auto* refused = std::get_if<Refusal>(&made)) {
        refuse(*refused);
        return false;
    }
    // A reference into made, which has to live until the generator is done.
    const GalaxyRequest& request = std::get<GalaxyRequest>(made);
    if (!saveQuestion())
        return false;
    // The seed of the preview: the map it shows.
    const GenerateResult result =
        newUniverseFromSeed(map, document_.namePool, request, *seedInUse());
    // The generator can still refuse what passed the earlier checks. Header, view and history are
    // set only after this point, and the wizard stays open.
    if (!result.ok()) {
        refuse(inNumStars, refusalText(result));
        return false;
    }
    map.mapHeader = kPrefabHeader;
    map.getGalaxyStats();
    map.viewWholeMap();
    document_.history.reset(true);
    // Tells the user what the preview text already said: some stars were put on a lattice to keep
    // the distance.
    if (result.onLattice > 0)
        dialogs_.message(this, latticeNote(result.onLattice));
    return true;
}

} // namespace starloom
