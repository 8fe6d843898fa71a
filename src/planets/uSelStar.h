// The star chooser "select star ..": offers the stars near an ambiguous click
// on the chart and makes the chosen one the current star.
#pragma once

#include "planets/StarPicking.h"

#include <QWidget>

class QListWidget;

namespace starloom {

class WindowHost;
struct Document;

class TselStar : public QWidget {
    Q_OBJECT
public:
    // Takes the plain chart tool's clicks.
    TselStar(Document& document, WindowHost& host);
    ~TselStar() override;

    // A click on the chart at px (x, y).
    void getNearestStar(std::int32_t x, std::int32_t y);
    void lbSelStarClick();
    const std::vector<TNearStar>& nearStars() const { return nearStars_; }

    QListWidget* lbSelStar;

private:
    void pick(std::int32_t star);

    Document& document_;
    WindowHost& host_;
    std::vector<TNearStar> nearStars_;
};

} // namespace starloom
