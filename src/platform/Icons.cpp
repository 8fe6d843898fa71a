/*
 * Draws arrow icons with QPainter and puts off costly widget set-up until a widget is first shown.
 * The delay rests on an event filter that lives as a child of the widget, runs its callback once
 * and then deletes itself.
 */
#include "platform/Icons.h"

#include <QAbstractButton>
#include <QEvent>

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
    // The margin is 15 percent on each side: for a size of 20 the corners lie at 3 and 17, and the
    // middle at 10.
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
    // Qt::RightArrow, and Qt::NoArrow as well.
    default:
        tip << QPointF(lo, lo) << QPointF(hi, mid) << QPointF(lo, hi);
        break;
    }
    p.drawPolygon(tip);
    return QIcon(pixmap);
}

namespace {

// Being the widget's child, it is freed with a widget that is never shown.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* widget, std::function<void()> first)
        : QObject(widget), first_(std::move(first)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            // Taken off before the callback runs, so that a Show event caused by the callback
            // cannot start it again. The object is still inside its own method here, hence
            // deleteLater() and not delete.
            watched->removeEventFilter(this);
            first_();
            deleteLater();
        }
        // False passes the event on, so the widget still handles its own Show.
        return false;
    }

private:
    std::function<void()> first_;
};

} // namespace

void onFirstShow(QWidget* widget, std::function<void()> first) {
    new FirstShow(widget, std::move(first));
}

void setStandardIconWhenShown(QAbstractButton* button, QStyle::StandardPixmap icon) {
    // A blank icon until then: the button's size hint is the same for any
    // icon, so the window's layout does not change when the real one comes.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    button->setIcon(QIcon(blank));
    onFirstShow(button, [button, icon] { button->setIcon(button->style()->standardIcon(icon)); });
}

} // namespace starloom
