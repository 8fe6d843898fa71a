/*
 * Draws a row of bars scaled to the largest count and finds the bar under a point for the tooltip.
 * setBars stores the data and schedules a repaint. Painting and hit testing both work out their
 * geometry afresh through plotArea and barRect, so tooltips follow the drawn bars after a resize
 * without any cached positions to keep in step.
 */
#include "tools/BarChart.h"

#include "chart/DeviceDrawing.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace starloom {

BarChart::BarChart(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    setMinimumSize(sizeHint());
    // Qt then skips erasing the background, so paintEvent has to cover the whole widget itself.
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

// Needs at least one bar, since it divides by their number. Taking both edges from the full width
// spreads the rounding remainder: 252 px for 20 bars starts them at 0, 12, 25 and so on.
QRect BarChart::barRect(int i) const {
    const QRect area = plotArea();
    const int n = static_cast<int>(bars_.size());
    const int left = area.left() + area.width() * i / n;
    const int right = area.left() + area.width() * (i + 1) / n;
    // Starting at 1 avoids a division by zero when every count is 0.
    std::int32_t most = 1;
    for (const Bar& b : bars_)
        most = std::max(most, b.count);
    const auto count = bars_[static_cast<std::size_t>(i)].count;
    const int height = static_cast<int>(static_cast<std::int64_t>(area.height()) * count / most);
    // A bar of at least one star is never drawn empty.
    const int shown = count > 0 ? std::max(height, 1) : 0;
    // The corners are inclusive, so a count of 0 gives a rectangle of height 0. Ending at right -
    // 2 leaves one dark column before the next bar.
    return QRect(QPoint(left, area.bottom() - shown + 1),
                 QPoint(std::max(left, right - 2), area.bottom()));
}

int BarChart::barAt(QPoint point) const {
    const QRect area = plotArea();
    if (bars_.empty() || point.x() < area.left() || point.x() > area.right())
        return -1;
    for (int i = 0; i < static_cast<int>(bars_.size()); ++i) {
        const QRect r = barRect(i);
        // The gap column belongs to the bar on its left. The height is not tested, so short and
        // empty bars can be pointed at too.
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

} // namespace starloom
