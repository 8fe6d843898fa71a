// The list of stars' rows as a Qt model over the document: ID, name, position
// and type, filtered and sorted; a refill costs a reset, not one item per star.
#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <string>
#include <vector>

namespace starloom {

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
    // No rows: a hidden list holds none of a big map (its header keeps some
    // bytes per row too); the next refill brings them back.
    void clear();
    // The star (index) a row shows, or -1.
    std::int32_t starAt(int row) const;

private:
    const StarMap& map_;
    std::vector<std::int32_t> rows_;
    std::string filter_;
    int column_ = 0;
    bool descending_ = false;
};

} // namespace starloom
