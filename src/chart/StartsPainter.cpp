/*
 * Paints a finished layout in two passes, first the territories and then the marks, so that no
 * territory covers a ring or a number. The caller's painter state is saved before and restored
 * after.
 */
#include "chart/StartsPainter.h"

#include "chart/MapPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace starloom {

void paintStarts(QPainter& painter, const StartsLayout& layout, ChartStyle style) {
    if (layout.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Faint enough that the stars and the grid read through.
    for (const TerritoryShape& t : layout.territories) {
        QPolygonF polygon;
        for (const ChartCorner& c : t.corners)
            polygon << QPointF(c.x, c.y);
        painter.setPen(QPen(QColor(t.color.r, t.color.g, t.color.b, 110), 1));
        painter.setBrush(QColor(t.color.r, t.color.g, t.color.b, style == ChartStyle::Paper ? 40 : 34));
        painter.drawPolygon(polygon);
    }
    QFont font = chartFont(13);
    font.setBold(true);
    painter.setFont(font);
    const QColor outline = style == ChartStyle::Paper ? Qt::white : Qt::black;
    for (const HomeMark& h : layout.homes) {
        // Territories keep the raw colour; marks go through onPaper first in the Paper style.
        const Rgb rgb = style == ChartStyle::Paper ? onPaper(h.color) : h.color;
        const QColor color(rgb.r, rgb.g, rgb.b);
        const QPointF at(static_cast<double>(h.x), static_cast<double>(h.y));
        // The last territory's brush may still be set and would fill the ring.
        painter.setBrush(Qt::NoBrush);
        // Drawn first and 4 px wide, the outline shows 1 px on either side of the 2 px ring.
        painter.setPen(QPen(outline, 4));
        painter.drawEllipse(at, 9, 9);
        painter.setPen(QPen(color, 2));
        painter.drawEllipse(at, 9, 9);
        // The number with an outline, readable on any star and territory.
        QPainterPath text;
        text.addText(at + QPointF(12, -10), font, QString::number(h.player));
        painter.strokePath(text, QPen(outline, 3));
        // Filled after the stroke, to cover the inner half of it that would thin the digits.
        painter.fillPath(text, color);
    }
    painter.restore();
}

} // namespace starloom
