// The list of stars "listOfStars": every star as a row of ID, name, position
// and type, sortable by any column and filtered by name or ID.
#pragma once

#include "planets/StarListModel.h"

#include <QWidget>

class QLineEdit;
class QStatusBar;
class QTableView;

namespace starloom {

class WindowHost;
struct Document;
class StarMap;

class TlistOfStars : public QWidget {
    Q_OBJECT
public:
    TlistOfStars(Document& document, WindowHost& host);

    void fillList();
    void lbStarsDblClick();
    // The line of lbStars, as the user reads it.
    QString line(int row) const;

    QLineEdit* inFilter;
    QTableView* lbStars;
    QStatusBar* StatusBar1;
    StarListModel* model;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCount();
    Document& document_;
};

} // namespace starloom
