#include "tools/uStats.h"

#include "tools/Reach.h"

#include "chart/StarColors.h"
#include "document/Document.h"
#include "document/WindowHost.h"
#include "platform/Controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace starloom {

namespace {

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
        auto* caption = new QLabel(QString::fromLatin1(r.text), box);
        const bool notRight = std::find(left.begin(), left.end(), r.value) != left.end();
        *r.value =
            statValue(QString::fromLatin1(r.name), notRight ? Qt::AlignLeft : Qt::AlignRight, box);
        if (r.hint) {
            caption->setToolTip(QString::fromLatin1(r.hint));
            (*r.value)->setToolTip(QString::fromLatin1(r.hint));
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
    setWindowTitle(QStringLiteral("Stats"));

    QGroupBox* general = rowsGroup(QStringLiteral("general"),
                                   {{"number of stars:", &lNumStars, "lNumStars", nullptr},
                                    {"avg star-type:", &lAST, "lAST", "average star-type (1-21)"}},
                                   {}, this);
    QGroupBox* sizes =
        rowsGroup(QStringLiteral("sizes"),
                  {{"min.x:", &lMinX, "lMinX", nullptr},
                   {"max.x:", &lMaxX, "lMaxX", nullptr},
                   {"size.x:", &lSizeX, "lSizeX", nullptr},
                   {"min.y:", &lMinY, "lMinY", nullptr},
                   {"max.y:", &lMaxY, "lMaxY", nullptr},
                   {"size.y:", &lSizeY, "lSizeY", nullptr},
                   {"g. center:", &lGC, "lGC", "gemoetric center (x/y)"},
                   {"adc (g):", &lDistGC, "lDistGC", "average distance from geometric center"},
                   {"w. center:", &lWC, "lWC", "weighted center (x/y)"},
                   {"adc (w):", &lDistWC, "lDistWC", "average distance from weighted center"},
                   {"average distance between planets:", &lDistP, "lDistP", nullptr}},
                  {&lGC, &lWC}, this);
    reachGroup = rowsGroup(QStringLiteral("reach"),
                           {{"range of a ship (ly):", &lReachRange, "lReachRange", nullptr},
                            {"groups:", &lGroups, "lGroups", "stars that links connect"},
                            {"largest group:", &lLargestGroup, "lLargestGroup", nullptr},
                            {"isolated:", &lIsolated, "lIsolated", "stars without a link"},
                            {"dead ends:", &lDeadEnds, "lDeadEnds", "stars with one link"}},
                           {}, this);
    reachGroup->setObjectName(QStringLiteral("reachGroup"));
    reachGroup->hide();
    typeChart = new BarChart(QStringLiteral("typeChart"), this);
    nearestChart = new BarChart(QStringLiteral("nearestChart"), this);
    bbOK = namedButton(QStringLiteral("bbOK"), QStringLiteral("OK"), this);
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* figures = new QVBoxLayout;
    figures->addWidget(general);
    figures->addWidget(sizes);
    figures->addWidget(reachGroup);
    figures->addStretch(1);
    auto* charts = new QVBoxLayout;
    charts->addWidget(chartGroup(QStringLiteral("stars per type"), typeChart, this));
    charts->addWidget(
        chartGroup(QStringLiteral("distance to the nearest star (ly)"), nearestChart, this));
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
    whole->setSizeConstraint(QLayout::SetFixedSize);
}

void TStats::FormShow() {
    computeStats();
    adjustSize();
    const QWidget* main = host_.hostWidget();
    move(main->geometry().center() - QPoint(width() / 2, height() / 2));
}

void TStats::setReachRange(int range) {
    reachRange_ = range;
}

void TStats::computeStats() {
    stats_ = starloom::computeStats(document_.map);
    reachGroup->setVisible(reachRange_.has_value());
    if (reachRange_) {
        const Reach reach = computeReach(document_.map.stars, *reachRange_);
        lReachRange->setText(QString::number(reach.range));
        lGroups->setText(QString::number(reach.groups));
        lLargestGroup->setText(QString::number(reach.largestGroup));
        lIsolated->setText(QString::number(reach.isolated));
        lDeadEnds->setText(QString::number(reach.deadEnds));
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
        const Rgb c = starColor(static_cast<std::uint16_t>(i + 1));
        types.push_back({stats_.typeCounts[i], QColor(c.r, c.g, c.b),
                         QStringLiteral("type %1: %2 stars").arg(i + 1).arg(stats_.typeCounts[i])});
    }
    typeChart->setBars(std::move(types), QStringLiteral("1"), QString::number(kStarTypes));

    std::vector<BarChart::Bar> nearest;
    const double width = stats_.nearestMax / kNearestBins;
    for (std::size_t i = 0; i < kNearestBins; ++i) {
        const auto count = stats_.nearestHistogram[i];
        nearest.push_back({count, QColor(192, 192, 192),
                           QStringLiteral("%1 to %2 ly: %3 stars")
                               .arg(lyText(width * static_cast<double>(i)),
                                    lyText(width * static_cast<double>(i + 1)))
                               .arg(count)});
    }
    nearestChart->setBars(std::move(nearest), QStringLiteral("0"),
                          lyText(stats_.nearestMax) + QStringLiteral(" ly"));
}

} // namespace starloom
