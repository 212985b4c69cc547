#include "qt/game_list_model.h"

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "qt/text.h"

int GameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !lines_ ? 0 : int(lines_->size());
}

QVariant GameListModel::data(const QModelIndex &index, int role) const
{
    if (!lines_ || !index.isValid() || std::size_t(index.row()) >= lines_->size())
        return {};
    const std::u16string &line = (*lines_)[std::size_t(index.row())];
    switch (role)
    {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            // The list shows the name column; the padding and the file name after it lie
            // beyond its right edge. Drawing only what shows spares laying out the rest, and a
            // screen reader hears the name the user sees.
            return QText(ListTextOf(line));
        case LineRole:
            return QShownText(line);
        default:
            return {};
    }
}

QModelIndexList GameListModel::match(const QModelIndex &start, int role, const QVariant &value,
                                     int hits, Qt::MatchFlags flags) const
{
    // A valid start means lines are shown.
    if (!start.isValid() || role != Qt::DisplayRole || hits != 1 ||
        (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith || flags.testFlag(Qt::MatchCaseSensitive))
        return QAbstractListModel::match(start, role, value, hits, flags);
    const std::optional<std::size_t> found = LineTypedFor(
        *lines_, U16(value.toString()), std::size_t(start.row()), flags.testFlag(Qt::MatchWrap));
    if (!found)
        return {};
    return {index(int(*found))};
}

void GameListModel::showLines(const GameLines &lines)
{
    beginResetModel();
    lines_ = &lines;
    endResetModel();
}
