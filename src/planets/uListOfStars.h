// The list of stars "listOfStars": every star by ID and name, read from the
// document by a model, so that a refill costs a reset, not one item per star.
#pragma once

#include <QAbstractListModel>
#include <QWidget>

class QListView;
class QStatusBar;

namespace starloom {

class WindowHost;
struct Document;
class StarMap;

class StarListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StarListModel(const StarMap& map, QObject* parent = nullptr)
        : QAbstractListModel(parent), map_(map) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void refill();

private:
    const StarMap& map_;
    int rows_ = 0;
};

class TlistOfStars : public QWidget {
    Q_OBJECT
public:
    TlistOfStars(Document& document, WindowHost& host);

    void fillList();
    void lbStarsDblClick();
    // The line of lbStars, as the user reads it.
    QString line(int row) const;

    QListView* lbStars;
    QStatusBar* StatusBar1;
    StarListModel* model;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Document& document_;
};

} // namespace starloom
