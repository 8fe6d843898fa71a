/*
 * Builds a dialog of map figures and two bar charts, and fills it either at once or from a worker
 * thread. The constructor makes the labels through tables of rows, which write the new widgets
 * back into the dialog's members. computeStats counts a small map directly and hands a copy of a
 * big one to the worker; figures counted without error reach the widgets through showFigures,
 * which ends by emitting computed(). generation_ ties the two halves together: a worker's outcome
 * is shown only if the counter still has the value it had at the start.
 */
#include "tools/uStats.h"

#include "tools/Reach.h"

#include "chart/StarColors.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/Controls.h"
#include "platform/TextCodec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace starloom {

namespace {

// One line of a group. `value` is the address of the dialog's label member, as the label itself
// does not exist until rowsGroup makes it. `text` and `hint` are untranslated literals that
// rowsGroup passes through tr; `hint` may be null.
struct Row {
    const char* text;
    QLabel** value;
    const char* name;
    const char* hint;
};

QLabel* statValue(const QString& name, Qt::Alignment alignment, QWidget* parent) {
    QLabel* label = namedLabel(name, QStringLiteral("0"), parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setMinimumWidth(70);
    return label;
}

// A group of caption and value rows; `left` values are not right-aligned.
QGroupBox* rowsGroup(const QString& title, const std::vector<Row>& rows,
                     const std::vector<QLabel**>& left, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        auto* caption = new QLabel(TStats::tr(r.text), box);
        // Compares addresses of members, not labels, so it works before the label is created in
        // the next statement.
        const bool notRight = std::find(left.begin(), left.end(), r.value) != left.end();
        *r.value =
            statValue(QString::fromLatin1(r.name), notRight ? Qt::AlignLeft : Qt::AlignRight, box);
        if (r.hint) {
            caption->setToolTip(TStats::tr(r.hint));
            (*r.value)->setToolTip(TStats::tr(r.hint));
        }
        grid->addWidget(caption, static_cast<int>(i), 0);
        grid->addWidget(*r.value, static_cast<int>(i), 1);
    }
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox* chartGroup(const QString& title, BarChart* chart, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(chart);
    return box;
}

// One decimal below 10 ly, none from there on: 7.5 gives "7.5" and 12.4 gives "12". The test comes
// before rounding, so 9.96 gives "10.0".
QString lyText(double v) {
    return QString::number(v, 'f', v < 10 ? 1 : 0);
}

} // namespace

TStats::TStats(Document& document, WindowHost& host)
    : QDialog(host.hostWidget(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                     Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                     Qt::WindowCloseButtonHint),
      document_(document), host_(host) {
    setObjectName(QStringLiteral("Stats"));
    setWindowTitle(tr("Stats"));

    // The label members hold no valid pointer until these rowsGroup calls have run, so nothing may
    // use them earlier.
    QGroupBox* general = rowsGroup(
        tr("general"),
        {{QT_TR_NOOP("number of stars:"), &lNumStars, "lNumStars", nullptr},
         {QT_TR_NOOP("avg star-type:"), &lAST, "lAST", QT_TR_NOOP("average star-type (1-21)")}},
        {}, this);
    QGroupBox* sizes =
        rowsGroup(tr("sizes"),
                  {{QT_TR_NOOP("min.x:"), &lMinX, "lMinX", nullptr},
                   {QT_TR_NOOP("max.x:"), &lMaxX, "lMaxX", nullptr},
                   {QT_TR_NOOP("size.x:"), &lSizeX, "lSizeX", nullptr},
                   {QT_TR_NOOP("min.y:"), &lMinY, "lMinY", nullptr},
                   {QT_TR_NOOP("max.y:"), &lMaxY, "lMaxY", nullptr},
                   {QT_TR_NOOP("size.y:"), &lSizeY, "lSizeY", nullptr},
                   {QT_TR_NOOP("g. center:"), &lGC, "lGC", QT_TR_NOOP("gemoetric center (x/y)")},
                   {QT_TR_NOOP("adc (g):"), &lDistGC, "lDistGC",
                    QT_TR_NOOP("average distance from geometric center")},
                   {QT_TR_NOOP("w. center:"), &lWC, "lWC", QT_TR_NOOP("weighted center (x/y)")},
                   {QT_TR_NOOP("adc (w):"), &lDistWC, "lDistWC",
                    QT_TR_NOOP("average distance from weighted center")},
                   {QT_TR_NOOP("average distance between planets:"), &lDistP, "lDistP", nullptr}},
                  {&lGC, &lWC}, this);
    reachGroup = rowsGroup(
        tr("reach"),
        {{QT_TR_NOOP("range of a ship (ly):"), &lReachRange, "lReachRange", nullptr},
         {QT_TR_NOOP("groups:"), &lGroups, "lGroups", QT_TR_NOOP("stars that links connect")},
         {QT_TR_NOOP("largest group:"), &lLargestGroup, "lLargestGroup", nullptr},
         {QT_TR_NOOP("isolated:"), &lIsolated, "lIsolated", QT_TR_NOOP("stars without a link")},
         {QT_TR_NOOP("dead ends:"), &lDeadEnds, "lDeadEnds", QT_TR_NOOP("stars with one link")}},
        {}, this);
    reachGroup->setObjectName(QStringLiteral("reachGroup"));
    reachGroup->hide();
    // Made with the dialog as parent; chartGroup's layout later moves each chart into its group
    // box, which is why setFiguresEnabled reaches the charts too.
    typeChart = new BarChart(QStringLiteral("typeChart"), this);
    nearestChart = new BarChart(QStringLiteral("nearestChart"), this);
    bbOK = namedButton(QStringLiteral("bbOK"), tr("OK"), this);
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);

    lBusy = namedLabel(QStringLiteral("lBusy"), QString(), this);
    lBusy->hide();

    auto* figures = new QVBoxLayout;
    figures->addWidget(lBusy);
    figures->addWidget(general);
    figures->addWidget(sizes);
    figures->addWidget(reachGroup);
    figures->addStretch(1);
    auto* charts = new QVBoxLayout;
    charts->addWidget(chartGroup(tr("stars per type"), typeChart, this));
    charts->addWidget(chartGroup(tr("distance to the nearest star (ly)"), nearestChart, this));
    charts->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(figures);
    columns->addLayout(charts);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbOK);
    buttons->addStretch(1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(buttons);
    // Keeps the dialog at its size hint, so the user cannot resize it and it follows when lBusy or
    // reachGroup is shown or hidden.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    connect(&document_.history, &MapHistory::changed, this, [this](MapChanges changes) {
        // The extent counts as well as the stars because the figures are computed from both. A
        // change only makes a running count stale; figures already on show stay until computeStats
        // is called again.
        if (changes & (MapChange::Stars | MapChange::Extent))
            ++generation_;
    });
}

void TStats::FormShow() {
    // The order matters: counting may show or hide lBusy and reachGroup, adjustSize then settles
    // the size, and the centring below needs that final width and height.
    computeStats();
    adjustSize();
    const QWidget* main = host_.hostWidget();
    move(main->geometry().center() - QPoint(width() / 2, height() / 2));
}

// Only stored here; the reach figures follow at the next computeStats.
void TStats::setReachRange(int range) {
    reachRange_ = range;
}

void TStats::computeStats() {
    // Makes the outcome of a count still running stale even if no star changed, for instance when
    // only the reach range is new.
    ++generation_;
    const StarMap& map = document_.map;
    // 99,999 stars are counted right here, before the function returns; 100,000 go to the worker.
    if (map.starCount() < kThreadedStars) {
        std::optional<Reach> reach;
        // Without a chosen range `reach` stays empty, and showFigures hides the group.
        if (reachRange_)
            reach = computeReach(map.stars, *reachRange_);
        showFigures(starloom::computeStats(map), reach);
        return;
    }
    lBusy->setText(tr("Counting the figures of %1 stars ..").arg(map.starCount()));
    lBusy->show();
    // The figures shown until then are an earlier map's.
    setFiguresEnabled(false);
    reachGroup->setVisible(reachRange_.has_value());
    // Relies on the increment above: the running count finds another generation when it ends and,
    // if the dialog is visible, calls computeStats again with the stars and range of that moment.
    if (worker_.running())
        return; // started again when the one running ends
    // From a copy of what they read: the stars may change meanwhile.
    auto points = std::make_shared<const std::vector<StatsPoint>>(statsPoints(map.stars));
    struct Outcome {
        MapStats stats;
        std::optional<Reach> reach;
        QString error;
    };
    // Shared by both lambdas: the first fills it on the worker, the second reads it after the
    // first has ended. The first captures no `this`, so it touches neither the dialog nor the
    // document.
    auto outcome = std::make_shared<Outcome>();
    const Extent extent = map.extent;
    const std::optional<int> range = reachRange_;
    const unsigned generation = generation_;
    worker_.start(this, [points, outcome, extent, range] {
        try {
            // The namespace is spelled out because the member computeStats would hide the free
            // function.
            outcome->stats = starloom::computeStats(extent, *points);
            if (range) {
                std::vector<ReachPoint> places(points->size());
                for (std::size_t i = 0; i < places.size(); ++i)
                    places[i] = {(*points)[i].x, (*points)[i].y};
                outcome->reach = computeReach(places, *range);
            }
        } catch (const std::exception& e) {
            // The error travels as text in the outcome, so that the closing lambda can show it in
            // the dialog.
            outcome->error = errorText(e);
        }
    }, [this, outcome, generation] {
        // Figures of stars changed meanwhile, or of an earlier showing: the
        // dialog, if still open, counts again; closed, the next showing does.
        if (generation != generation_) {
            if (isVisible())
                computeStats();
            return;
        }
        if (!outcome->error.isEmpty()) {
            // lBusy stays visible with the message and the groups stay disabled, so the earlier
            // map's figures are not taken for this one's. computed() is not emitted.
            lBusy->setText(tr("The figures could not be counted: %1").arg(outcome->error));
            return;
        }
        showFigures(outcome->stats, outcome->reach);
        // lBusy has gone and the texts may be wider or narrower now. The position is left alone,
        // unlike in FormShow.
        adjustSize();
    });
}

void TStats::setFiguresEnabled(bool enabled) {
    // Finds group boxes at any depth, thus the charts' too. lBusy and the OK button lie outside
    // them and stay usable while counting.
    for (QGroupBox* box : findChildren<QGroupBox*>())
        box->setEnabled(enabled);
}

void TStats::showFigures(const MapStats& stats, const std::optional<Reach>& reach) {
    lBusy->hide();
    setFiguresEnabled(true);
    // Until here stats() still returns the figures shown before, also while a worker is counting.
    stats_ = stats;
    reachGroup->setVisible(reach.has_value());
    if (reach) {
        lReachRange->setText(QString::number(reach->range));
        lGroups->setText(QString::number(reach->groups));
        lLargestGroup->setText(QString::number(reach->largestGroup));
        lIsolated->setText(QString::number(reach->isolated));
        lDeadEnds->setText(QString::number(reach->deadEnds));
    }
    const StatsLabels l = statsLabels(stats_);
    const auto set = [](QLabel* label, const std::string& text) {
        label->setText(QString::fromStdString(text));
    };
    set(lNumStars, l.numStars);
    set(lAST, l.avgType);
    set(lMinX, l.minX);
    set(lMaxX, l.maxX);
    set(lSizeX, l.sizeX);
    set(lMinY, l.minY);
    set(lMaxY, l.maxY);
    set(lSizeY, l.sizeY);
    set(lGC, l.geometricCenter);
    set(lDistGC, l.distGC);
    set(lWC, l.weightedCenter);
    set(lDistWC, l.distWC);
    set(lDistP, l.distP);

    std::vector<BarChart::Bar> types;
    for (std::size_t i = 0; i < kStarTypes; ++i) {
        // Types start at 1 and the array at 0: typeCounts[0] holds the stars of type 1, hence i +
        // 1 for both colour and caption.
        const Rgb c = starColor(static_cast<std::uint16_t>(i + 1));
        types.push_back({stats_.typeCounts[i], QColor(c.r, c.g, c.b),
                         tr("type %1: %2 stars").arg(i + 1).arg(stats_.typeCounts[i])});
    }
    typeChart->setBars(std::move(types), QStringLiteral("1"), QString::number(kStarTypes));

    std::vector<BarChart::Bar> nearest;
    // The bins split 0 to nearestMax evenly, bar i reaching from width * i to width * (i + 1).
    // With a width of 2.5, bar 3 is captioned "7.5 to 10 ly". If nearestMax is 0, every caption
    // reads 0.0 to 0.0.
    const double width = stats_.nearestMax / kNearestBins;
    for (std::size_t i = 0; i < kNearestBins; ++i) {
        const auto count = stats_.nearestHistogram[i];
        nearest.push_back({count, QColor(192, 192, 192),
                           tr("%1 to %2 ly: %3 stars")
                               .arg(lyText(width * static_cast<double>(i)),
                                    lyText(width * static_cast<double>(i + 1)))
                               .arg(count)});
    }
    nearestChart->setBars(std::move(nearest), QStringLiteral("0"),
                          tr("%1 ly").arg(lyText(stats_.nearestMax)));
    // Comes last, so that a listener finds the labels, charts and stats() all up to date. For a
    // small map this happens inside the call of computeStats.
    emit computed();
}

} // namespace starloom
