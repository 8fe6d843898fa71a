#include "tools/uStats.h"

#include "document/Document.h"
#include "document/WindowHost.h"
#include "chart/DeviceDrawing.h"
#include "chart/StarColors.h"
#include "platform/Controls.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace starloom {

BarChart::BarChart(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(sizeHint());
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarChart::setBars(std::vector<Bar> bars, const QString& firstLabel, const QString& lastLabel) {
    bars_ = std::move(bars);
    firstLabel_ = firstLabel;
    lastLabel_ = lastLabel;
    update();
}

QRect BarChart::plotArea() const {
    const int text = fontMetrics().height();
    // Room for the largest count at the top and the axis labels below.
    return rect().adjusted(4, text + 2, -4, -(text + 4));
}

QRect BarChart::barRect(int i) const {
    const QRect area = plotArea();
    const int n = static_cast<int>(bars_.size());
    const int left = area.left() + area.width() * i / n;
    const int right = area.left() + area.width() * (i + 1) / n;
    std::int32_t most = 1;
    for (const Bar& b : bars_)
        most = std::max(most, b.count);
    const auto count = bars_[static_cast<std::size_t>(i)].count;
    const int height = static_cast<int>(static_cast<std::int64_t>(area.height()) * count / most);
    // A bar of at least one star is never drawn empty.
    const int shown = count > 0 ? std::max(height, 1) : 0;
    return QRect(QPoint(left, area.bottom() - shown + 1),
                 QPoint(std::max(left, right - 2), area.bottom()));
}

int BarChart::barAt(QPoint point) const {
    const QRect area = plotArea();
    if (bars_.empty() || point.x() < area.left() || point.x() > area.right())
        return -1;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const QRect r = barRect(i);
        if (point.x() >= r.left() && point.x() <= r.right() + 1)
            return i;
    }
    return -1;
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRect area = plotArea();
    p.setPen(QColor(0, 128, 128));
    drawSharpLine(p, QLine(area.bottomLeft() + QPoint(0, 1), area.bottomRight() + QPoint(0, 1)));
    std::int32_t most = 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        p.fillRect(barRect(static_cast<int>(i)), bars_[i].color);
        most = std::max(most, bars_[i].count);
    }
    p.setPen(QColor(192, 192, 192));
    const int textTop = area.bottom() + 3;
    const int textHeight = fontMetrics().height();
    p.drawText(QRect(area.left(), textTop, area.width(), textHeight), Qt::AlignLeft, firstLabel_);
    p.drawText(QRect(area.left(), textTop, area.width(), textHeight), Qt::AlignRight, lastLabel_);
    p.drawText(QRect(area.left(), 0, area.width(), textHeight), Qt::AlignRight,
               QString::number(most));
}

bool BarChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int i = barAt(help->pos());
        if (i >= 0)
            QToolTip::showText(help->globalPos(), bars_[static_cast<std::size_t>(i)].tip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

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
    typeChart = new BarChart(QStringLiteral("typeChart"), this);
    nearestChart = new BarChart(QStringLiteral("nearestChart"), this);
    bbOK = namedButton(QStringLiteral("bbOK"), QStringLiteral("OK"), this);
    bbOK->setDefault(true);
    connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* figures = new QVBoxLayout;
    figures->addWidget(general);
    figures->addWidget(sizes);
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

void TStats::computeStats() {
    stats_ = starloom::computeStats(document_.map);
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
