// The list of stars "listOfStars": every star as a row of ID, name, position
// and type, sortable by any column and filtered by name or ID. The model reads
// the document; a refill costs a reset, not one item per star.
#pragma once

#include <QAbstractListModel>
#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;
class QStatusBar;
class QTableView;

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
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    // Keeps the rows whose name or ID holds the text.
    void setFilter(const QString& text);
    void refill();
    // The star (index) a row shows, or -1.
    std::int32_t starAt(int row) const;

private:
    const StarMap& map_;
    std::vector<std::int32_t> rows_;
    std::string filter_;
    int column_ = 0;
    bool descending_ = false;
};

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
