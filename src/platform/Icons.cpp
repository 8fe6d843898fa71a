#include "platform/Icons.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace starloom {

QIcon triangleIcon(Qt::ArrowType direction, int size, const QColor& color) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal lo = size * 0.15;
    const qreal hi = size * 0.85;
    const qreal mid = size / 2.0;
    QPolygonF tip;
    switch (direction) {
    case Qt::UpArrow:
        tip << QPointF(mid, lo) << QPointF(hi, hi) << QPointF(lo, hi);
        break;
    case Qt::DownArrow:
        tip << QPointF(lo, lo) << QPointF(hi, lo) << QPointF(mid, hi);
        break;
    case Qt::LeftArrow:
        tip << QPointF(hi, lo) << QPointF(lo, mid) << QPointF(hi, hi);
        break;
    default:
        tip << QPointF(lo, lo) << QPointF(hi, mid) << QPointF(lo, hi);
        break;
    }
    p.drawPolygon(tip);
    return QIcon(pixmap);
}

} // namespace starloom
