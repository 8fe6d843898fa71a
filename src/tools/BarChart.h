// A small bar chart of counts for the statistics dialog.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace starloom {

// Bars of counts, each with its colour and its tooltip; a label under the
// first and the last bar.
class BarChart : public QWidget {
    Q_OBJECT
public:
    explicit BarChart(const QString& name, QWidget* parent = nullptr);

    struct Bar {
        std::int32_t count = 0;
        QColor color;
        QString tip;
    };
    void setBars(std::vector<Bar> bars, const QString& firstLabel, const QString& lastLabel);
    const std::vector<Bar>& bars() const { return bars_; }
    // The bar under the point, or -1.
    int barAt(QPoint point) const;

    QSize sizeHint() const override { return {260, 110}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect plotArea() const;
    QRect barRect(int i) const;

    std::vector<Bar> bars_;
    QString firstLabel_, lastLabel_;
};

} // namespace starloom
