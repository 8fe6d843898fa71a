/*
 * Runs the map check and shows its findings as table rows whose order is that of findings_. Each
 * check replaces findings_ and then rebuilds the table, so a row number serves as an index into
 * the list; chosen() and the double click rely on this. A finding holds star indices, not stars,
 * so its texts are made straight after the check, while the indices still fit the map. Later star
 * changes only mark the result as stale, and the mend and double click paths have to cope with a
 * map that has moved on.
 */
#include "tools/uCheckMap.h"

#include "document/Document.h"
#include "document/EditCommands.h"
#include "document/WindowHost.h"
#include "map/MapFile.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "tools/Reach.h"
#include "util/Text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace starloom {

namespace {

// More IDs than this in the star column end in "...".
constexpr std::size_t kShownIds = 6;

// The lowest value, 0, stands for a check that is switched off; the constructor gives it the text
// "off" through setSpecialValueText, which Qt shows in place of the minimum. Raising the minimum
// would put that text on a real distance.
QSpinBox* distanceBox(const QString& name, const QString& hint, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, kMaxReachRange);
    box->setSingleStep(10);
    box->setToolTip(hint);
    return box;
}

// The index is zero-based and unchecked, so it must come from a check of this same map.
QString nameOf(const StarMap& map, std::int32_t index) {
    return toQt(trimControl(map.stars[static_cast<std::size_t>(index)].name.view()));
}

// The stars' IDs, "5" for one and "2, 5, 9" for more, whatever the kind.
QString starsText(const Finding& f) {
    // Indices are zero-based and IDs start at 1, so index 4 is written "5". With eight stars the
    // loop stops after six and the result ends in ", ...".
    QStringList ids;
    for (std::size_t i = 0; i < f.stars.size() && i < kShownIds; ++i)
        ids << QString::number(f.stars[i] + 1);
    QString text = ids.join(QStringLiteral(", "));
    if (f.stars.size() > kShownIds)
        text += QStringLiteral(", ...");
    return text;
}

// Each star shown with its name, a line each.
QString starsTip(const Finding& f, const StarMap& map) {
    // Uses the same limit as starsText, so the tip explains just the IDs that the cell shows.
    QStringList lines;
    for (std::size_t i = 0; i < f.stars.size() && i < kShownIds; ++i)
        lines << QString::number(f.stars[i] + 1) + QLatin1Char(' ') + nameOf(map, f.stars[i]);
    if (f.stars.size() > kShownIds)
        lines << QStringLiteral("...");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Also used for the name of the mend step, not just for the table. The switch has no default,
// which lets compilers warn when a new kind has no text; the empty string after it serves values
// outside the enumeration.
QString TCheckMap::kindText(FindingKind kind) {
    switch (kind) {
    case FindingKind::SamePosition:
        return tr("same position");
    case FindingKind::TooClose:
        return tr("too close");
    case FindingKind::SameName:
        return tr("same name");
    case FindingKind::EmptyName:
        return tr("no name");
    case FindingKind::BlankName:
        return tr("blank name");
    case FindingKind::UnshownName:
        return tr("unshown character");
    case FindingKind::OffPlane:
        return tr("off the plane");
    case FindingKind::BadType:
        return tr("star type");
    case FindingKind::Unreached:
        return tr("unreached");
    case FindingKind::EmptyHeader:
        return tr("empty header");
    case FindingKind::LongHeader:
        return tr("long header");
    }
    return {};
}

// The finding's count and distance change their meaning with its kind. For TooClose, distance is
// the measured gap and count the least distance asked for; for Unreached, distance is the ship's
// range and count the size of the largest group; for LongHeader, count is the header's length.
QString TCheckMap::messageText(const Finding& f, const StarMap& map) {
    // A function rather than a value, so that front() runs only in the cases that speak of a star.
    // Calling front() on an empty list is undefined, and the header kinds name no star here.
    const auto first = [&]() -> const TStars& {
        return map.stars[static_cast<std::size_t>(f.stars.front())];
    };
    switch (f.kind) {
    case FindingKind::SamePosition:
        return tr("%1 stars on the position %2,%3")
            .arg(f.stars.size())
            .arg(first().x)
            .arg(first().y);
    case FindingKind::TooClose:
        // Shown with one decimal, so a gap of 12.34 reads "12.3".
        return tr("%1 ly apart, closer than the %2 ly asked for")
            .arg(f.distance, 0, 'f', 1)
            .arg(f.count);
    case FindingKind::SameName:
        return tr("the name \"%1\" %2 times (letter case ignored)")
            .arg(nameOf(map, f.stars.front()))
            .arg(f.stars.size());
    case FindingKind::EmptyName:
        return tr("the star has no name");
    case FindingKind::BlankName:
        return tr("the name is blanks only");
    case FindingKind::UnshownName:
        return tr("the name has a character that the game cannot show");
    case FindingKind::OffPlane:
        return tr("at %1,%2, off the game's plane (0 to 30000 ly)").arg(first().x).arg(first().y);
    case FindingKind::BadType:
        return tr("the star type %1 is none of 1 to 21").arg(first().starType);
    case FindingKind::Unreached:
        // A group of one gets its own wording, since there is no group to speak of.
        if (f.stars.size() == 1)
            return tr("isolated: no star within %1 ly").arg(f.distance);
        return tr("a group of %1 stars that a ship of %2 ly cannot reach from the largest group "
                  "(%3 stars)")
            .arg(f.stars.size())
            .arg(f.distance)
            .arg(f.count);
    case FindingKind::EmptyHeader:
        return tr("the map's header is empty");
    case FindingKind::LongHeader:
        return tr("the header has %1 characters; a binary map keeps the first %2")
            .arg(f.count)
            .arg(kHeaderLength);
    }
    return {};
}

// CustomizeWindowHint turns off the default title bar hints, so the title and the close button
// have to be asked for by name. The signals are connected once the widgets they use exist, and
// fillTable at the end brings the empty table, the summary and the mend button into step.
TCheckMap::TCheckMap(Document& document, WindowHost& host, Dialogs& dialogs)
    : QWidget(host.hostWidget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                     Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document_(document), dialogs_(dialogs) {
    setObjectName(QStringLiteral("CheckMap"));
    setWindowTitle(tr("check map"));
    resize(640, 420);

    inRange = distanceBox(QStringLiteral("inRange"),
                          tr("Stars that a ship of this range cannot reach from the largest "
                             "group of linked stars"),
                          this);
    inMinDistance =
        distanceBox(QStringLiteral("inMinDistance"), tr("Stars closer together than this"), this);
    // Both boxes exist before either is connected, because bbCheckClick reads the two of them
    // whichever one changed.
    for (QSpinBox* box : {inRange, inMinDistance}) {
        box->setSpecialValueText(tr("off"));
        box->setSuffix(tr(" ly"));
        // Checked again once a value is typed in whole, or stepped to.
        box->setKeyboardTracking(false);
        connect(box, &QSpinBox::valueChanged, this, [this] { bbCheckClick(); });
    }
    bbCheck = namedButton(QStringLiteral("bbCheck"), tr("check again"), this);

    // The three columns are the ones fillTable fills by number: kind, star, message.
    lvFindings = new QTableWidget(0, 3, this);
    lvFindings->setObjectName(QStringLiteral("lvFindings"));
    lvFindings->setHorizontalHeaderLabels({tr("kind"), tr("star"), tr("message")});
    lvFindings->setSelectionMode(QAbstractItemView::SingleSelection);
    lvFindings->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFindings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFindings->setWordWrap(false);
    lvFindings->verticalHeader()->hide();
    lvFindings->verticalHeader()->setDefaultSectionSize(lvFindings->fontMetrics().height() + 6);
    lvFindings->horizontalHeader()->setStretchLastSection(true);
    lvFindings->setColumnWidth(0, 120);
    lvFindings->setColumnWidth(1, 150);
    lvFindings->setToolTip(tr("Double click: show the star"));

    lSummary = namedLabel(QStringLiteral("lSummary"), {}, this);
    bbMend = namedButton(QStringLiteral("bbMend"), tr("mend"), this);
    bbMend->setToolTip(tr("Names from the name pool for names twice or empty; a star off the "
                          "plane back onto it; a star type to the nearest of 1 to 21"));
    bbClose = namedButton(QStringLiteral("bbClose"), tr("Close"), this);

    auto* options = new QHBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(tr("ships' range:"), inRange);
    form->addRow(tr("min. distance:"), inMinDistance);
    options->addLayout(form);
    options->addStretch(1);
    options->addWidget(bbCheck, 0, Qt::AlignBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lSummary, 1);
    buttons->addWidget(bbMend);
    buttons->addWidget(bbClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(lvFindings, 1);
    layout->addLayout(buttons);

    connect(bbCheck, &QPushButton::clicked, this, [this] { bbCheckClick(); });
    connect(bbMend, &QPushButton::clicked, this, [this] { bbMendClick(); });
    connect(bbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(lvFindings, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { lvFindingsDblClick(row); });
    connect(lvFindings, &QTableWidget::itemSelectionChanged, this, [this] { selectionMoved(); });
    connect(&document_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        // A hidden window needs no note, as FormShow checks again before it is shown. Testing
        // stale_ keeps a run of edits from setting the same text over and over. The old rows stay
        // in place until the next check.
        if (isVisible() && (changes & MapChange::Stars) && !stale_) {
            stale_ = true;
            lSummary->setText(tr("The map has changed: check again"));
        }
    });
    fillTable();
}

void TCheckMap::FormShow() {
    bbCheckClick();
}

void TCheckMap::bbCheckClick() {
    CheckOptions options;
    // At 0 the range is left at the default of CheckOptions instead of being set to 0, while the
    // minimum distance is passed on as it is, 0 included.
    if (inRange->value() > 0)
        options.range = inRange->value();
    options.minDistance = inMinDistance->value();
    // Replaces the whole list, so a pointer got from chosen() must not be used after this call.
    findings_ = checkMap(document_.map, options);
    stale_ = false;
    fillTable();
}

void TCheckMap::fillTable() {
    const StarMap& map = document_.map;
    // Going through zero rows drops the old items and the old selection before the new rows are
    // made.
    lvFindings->setRowCount(0);
    lvFindings->setRowCount(static_cast<int>(findings_.size()));
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const Finding& f = findings_[i];
        const int row = static_cast<int>(i);
        lvFindings->setItem(row, 0, new QTableWidgetItem(kindText(f.kind)));
        auto* stars = new QTableWidgetItem(starsText(f));
        stars->setToolTip(starsTip(f, map));
        lvFindings->setItem(row, 1, stars);
        lvFindings->setItem(row, 2, new QTableWidgetItem(messageText(f, map)));
    }
    lSummary->setText(findings_.empty()
                          ? tr("Nothing found: players will find no fault of these kinds.")
                      : findings_.size() == 1 ? tr("1 finding")
                                              : tr("%1 findings").arg(findings_.size()));
    // Starting on the first row lets a mend follow a check without a click.
    if (!findings_.empty())
        lvFindings->selectRow(0);
    // Called outright because an empty table need not send a selection signal, and the mend button
    // must still be turned off then.
    selectionMoved();
}

const Finding* TCheckMap::chosen() const {
    // Qt keeps the current cell apart from the selection: a row can be deselected and remain
    // current. Both are asked, so that a mend acts only on a row the user sees marked. The pointer
    // is null without such a row and lasts until the next check.
    const int row = lvFindings->currentRow();
    if (row < 0 || row >= static_cast<int>(findings_.size()) ||
        !lvFindings->selectionModel()->isRowSelected(row, {}))
        return nullptr;
    return &findings_[static_cast<std::size_t>(row)];
}

void TCheckMap::selectionMoved() {
    const Finding* f = chosen();
    bbMend->setEnabled(f && hasMend(f->kind));
}

void TCheckMap::bbMendClick() {
    const Finding* f = chosen();
    // Asked again although the button is disabled in these cases, since this method is public and
    // can be called without the button.
    if (!f || !hasMend(f->kind))
        return;
    const QString text = tr("mend %1").arg(kindText(f->kind));
    try {
        // A mend that yields no edit pushes nothing, so the history gets no empty step.
        if (auto edit = mendFinding(document_.map, document_.namePool, *f))
            document_.history.push(text, std::move(edit));
    } catch (const EditRefused&) {
        // The finding may come from before a star change. A refusal is reported and then goes on
        // to the same new check as a success.
        dialogs_.message(this, tr("The map has changed since the check; it is checked again."));
    }
    // Read before the check, because fillTable moves the selection to the first row. If the last
    // of five findings, row 4, is mended and four remain, min(4, 3) selects row 3.
    const int row = lvFindings->currentRow();
    bbCheckClick();
    // The next finding where the mended one was.
    if (!findings_.empty())
        lvFindings->selectRow(std::min(row, static_cast<int>(findings_.size()) - 1));
}

void TCheckMap::lvFindingsDblClick(int row) {
    if (row < 0 || row >= static_cast<int>(findings_.size()))
        return;
    const Finding& f = findings_[static_cast<std::size_t>(row)];
    StarMap& map = document_.map;
    // The map may have lost stars since the check, so the stored index is compared with the
    // present count. Findings without a star, such as those about the header, have nothing to
    // show.
    if (f.stars.empty() || f.stars.front() >= map.starCount())
        return;
    map.currentStar = f.stars.front();
    const TStars& star = map.stars[static_cast<std::size_t>(map.currentStar)];
    map.viewX = star.x;
    map.viewY = star.y;
    // The current star and the view are set directly and then announced; no edit is pushed. The
    // fields must be set first, so that listeners read the new values.
    document_.history.notify(MapChange::CurrentStar | MapChange::View | MapChange::ShownStar);
}

} // namespace starloom
