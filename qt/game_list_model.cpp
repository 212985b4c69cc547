#include "qt/game_list_model.h"

#include "catalogue/game_entry.h"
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

void GameListModel::showLines(const GameLines &lines)
{
    beginResetModel();
    lines_ = &lines;
    endResetModel();
}
