/*
 * Serves a Qt table view from rows_, the star indices in display order, and reads each cell from
 * the map when it is asked for. Sorting and filtering store their setting and call refill, so the
 * two hold together. After stars were added or removed, refill or clear has to run before the view
 * reads again, because data checks the row but not the star index against the map.
 */
#include "planets/StarListModel.h"

#include "map/StarMap.h"
#include "planets/StarPicking.h"
#include "planets/StarTable.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace starloom {

// A valid parent is a cell, and the cells of a flat table have no children.
int StarListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int StarListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kStarColumns;
}

QVariant StarListModel::data(const QModelIndex& index, int role) const {
    const std::int32_t star = index.isValid() ? starAt(index.row()) : -1;
    if (star < 0)
        return {};
    const auto column = static_cast<StarColumn>(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == StarColumn::Name ? QVariant()
                                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const TStars& s = map_.stars[static_cast<std::size_t>(star)];
    switch (column) {
    case StarColumn::Id:
        // IDs count from 1 and indices from 0: star 0 is shown as ID 1.
        return star + 1;
    case StarColumn::Name: {
        // The padding of a binary map's names is no part of what the user reads.
        std::string_view name = s.name.view();
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        return toQt(std::string(name));
    }
    case StarColumn::X:
        return s.x;
    case StarColumn::Y:
        return s.y;
    case StarColumn::Type:
        return s.starType;
    }
    return {};
}

QVariant StarListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractListModel::headerData(section, orientation, role);
    // The order has to follow StarColumn. The texts are only marked here and are translated when
    // asked for.
    static const char* const captions[kStarColumns] = {QT_TR_NOOP("ID"), QT_TR_NOOP("name"),
                                                        QT_TR_NOOP("x"), QT_TR_NOOP("y"),
                                                        QT_TR_NOOP("type")};
    return section >= 0 && section < kStarColumns ? tr(captions[section])
                                                  : QVariant();
}

void StarListModel::sort(int column, Qt::SortOrder order) {
    // Qt uses column -1 for no sorting; here it becomes 0, the ID order.
    column_ = std::clamp(column, 0, kStarColumns - 1);
    descending_ = order == Qt::DescendingOrder;
    refill();
}

void StarListModel::setFilter(const QString& text) {
    filter_ = fromQt(text);
    refill();
}

void StarListModel::refill() {
    // The reset makes attached views drop their selection and current cell, as the old row numbers
    // mean nothing afterwards.
    beginResetModel();
    rows_ = starTableRows(map_, filter_, static_cast<StarColumn>(column_), descending_);
    endResetModel();
}

void StarListModel::clear() {
    beginResetModel();
    // Swapping with an empty vector gives the memory back; rows_.clear() would keep the capacity.
    std::vector<std::int32_t>().swap(rows_);
    endResetModel();
}

std::int32_t StarListModel::starAt(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size()
               ? rows_[static_cast<std::size_t>(row)]
               : -1;
}

} // namespace starloom
