#include "qt/game_list_model.h"

#include "catalogue/game_entry.h"
#include "qt/text.h"

int GameListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant GameListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || std::size_t(index.row()) >= lines_.size())
        return {};
    const std::u16string &line = lines_[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return QShown(line);
    // A screen reader reads the name the user sees, not the padding and the file name hidden
    // beyond the list's edge.
    if (role == Qt::AccessibleTextRole)
        return QShown(ShownNameOf(line));
    return {};
}

void GameListModel::setLines(GameLines lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}
