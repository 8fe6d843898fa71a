/*
 * Lays out and paints a status row whose panels keep their width while their texts change. Each
 * panel remembers the widest text it was measured with and offers that as its size hint. The row
 * layout reads the hints, shares out spare width or takes away what is missing, and sets the
 * geometry. The resize that follows lets a panel with several forms of its text choose one that
 * fits, and painting elides whatever is still too long.
 */
#include "platform/StatusPanels.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <numeric>
#include <vector>

namespace starloom {

StatusPanel::StatusPanel(const QString& name, int rank, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setProperty(kStatusRank, rank);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setContentsMargins(2, 0, 2, 0);
    // Ignored leaves the width wholly to the row; StatusRowLayout asks the panel for its hint
    // directly.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

int StatusPanel::widthOf(const QString& text) const {
    // Digits as the widest of them: "8" may be wider than "1", and a count
    // that grows by one keeps the panel as it is.
    QChar widestDigit = QLatin1Char('0');
    const QFontMetrics metrics = fontMetrics();
    for (char d = '1'; d <= '9'; ++d)
        if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(d);
    // With 8 as the widest digit, "Page 17" is measured as "Page 88".
    QString shape = text;
    for (QChar& c : shape)
        if (c.isDigit())
            c = widestDigit;
    const QMargins margins = contentsMargins();
    // Must add all that contentsRect() takes off, or a text given its full hint would be elided;
    // the last 2 px are spare.
    return metrics.horizontalAdvance(shape) + margins.left() + margins.right() + 2 * frameWidth() +
           2;
}

void StatusPanel::keepRoomFor(const QString& text) {
    // Only the latest kept text survives forgetWidest; an earlier one counts in widest_ until
    // then.
    kept_ = text;
    widest_ = std::max(widest_, widthOf(text));
    updateGeometry();
}

void StatusPanel::forgetWidest() {
    // The one place where the width can shrink; elsewhere it only grows.
    widest_ = widthOf(kept_);
    updateGeometry();
}

void StatusPanel::setForms(const QStringList& forms) {
    // The same forms again change nothing, so a text set in the meantime stays.
    if (forms == forms_)
        return;
    forms_ = forms;
    // Null marks the choice as due, so showFittingForm may replace whatever text is showing.
    shownForm_ = QString();
    updateGeometry();
    showFittingForm();
}

bool StatusPanel::showsForm() const {
    return !forms_.isEmpty() && text() == shownForm_;
}

void StatusPanel::showFittingForm() {
    // Once another text has been set, a resize must not bring a form back; only a choice still due
    // gets past this.
    if (forms_.isEmpty() || (!showsForm() && !shownForm_.isNull()))
        return;
    const int room = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    // The last form stands in when none fits. With forms 90, 60 and 30 px wide and a room of 70,
    // the second is shown.
    QString shown = forms_.last();
    for (const QString& form : forms_)
        if (metrics.horizontalAdvance(form) <= room) {
            shown = form;
            break;
        }
    shownForm_ = shown;
    if (shown != text())
        setText(shown);
}

void StatusPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showFittingForm();
}

QSize StatusPanel::sizeHint() const {
    // While a form shows, only the last one counts. Measuring the shown one would let a long form,
    // chosen when there was room to spare, raise the hint for good.
    widest_ = std::max(widest_, widthOf(showsForm() ? forms_.last() : text()));
    return {widest_, QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

void StatusPanel::paintEvent(QPaintEvent* event) {
    // QLabel's own painting would draw the text in full under the elided one.
    QFrame::paintEvent(event); // the frame alone
    QPainter painter(this);
    const QRect room = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     fontMetrics().elidedText(text(), Qt::ElideRight, room.width()));
}

void StatusRowLayout::setGeometry(const QRect& rect) {
    // The base of all layouts only records the rectangle; QHBoxLayout's version would place the
    // items by its own rules.
    QLayout::setGeometry(rect);
    const QRect inside = rect.marginsRemoved(contentsMargins());
    std::vector<int> shown;
    for (int i = 0; i < count(); ++i)
        if (!itemAt(i)->isEmpty())
            shown.push_back(i);
    if (shown.empty())
        return;
    const int gaps = spacing() * static_cast<int>(shown.size() - 1);
    const int room = std::max(0, inside.width() - gaps);
    std::vector<int> widths;
    // The widget's own hint: the item's is 0 for a panel that ignores it.
    for (const int i : shown) {
        const QWidget* w = itemAt(i)->widget();
        widths.push_back(w ? w->sizeHint().width() : itemAt(i)->sizeHint().width());
    }
    const int wanted = std::accumulate(widths.begin(), widths.end(), 0);
    if (wanted <= room) {
        // What is left goes to the stretched panels by their factors.
        int stretches = 0;
        for (const int i : shown)
            stretches += stretch(i);
        int left = room - wanted;
        // Each share is taken from what is left, by the factors still left, so rounding loses no
        // pixel: 10 px over factors 1 and 2 give 3, then 7.
        for (std::size_t k = 0; k < shown.size() && stretches > 0; ++k) {
            const int part = left * stretch(shown[k]) / stretches;
            stretches -= stretch(shown[k]);
            left -= part;
            widths[k] += part;
        }
        // Reached when no shown panel has a stretch factor: the last one fills the row.
        if (left > 0)
            widths.back() += left;
    } else {
        // The least important panel gives up its room first; of equal
        // ranks, the one further right.
        std::vector<std::size_t> order(shown.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        const auto rank = [&](std::size_t k) {
            const QWidget* w = itemAt(shown[k])->widget();
            // An item without a widget ranks 0, as does a widget without the property.
            return w ? w->property(kStatusRank).toInt() : 0;
        };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return rank(a) != rank(b) ? rank(a) < rank(b) : a > b;
        });
        // Widths 50, 40 and 30 in a room of 80 lack 40. With equal ranks the third gives all its
        // 30, the second 10, and the first keeps 50.
        int shortfall = wanted - room;
        for (const std::size_t k : order) {
            const int taken = std::min(widths[k], shortfall);
            widths[k] -= taken;
            shortfall -= taken;
        }
    }
    int x = inside.left();
    for (std::size_t k = 0; k < shown.size(); ++k) {
        itemAt(shown[k])->setGeometry(QRect(x, inside.top(), widths[k], inside.height()));
        // Mirrors the gaps taken off above; a panel squeezed to 0 still has its spacing.
        x += widths[k] + spacing();
    }
}

QSize StatusRowLayout::minimumSize() const {
    // A width of 0 lets the window shrink below the panels' hints, which is when the shortfall
    // branch of setGeometry comes in.
    return {0, QHBoxLayout::minimumSize().height()};
}

} // namespace starloom
