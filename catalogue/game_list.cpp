/*
 * Holds the game lines as a flat Qt list model in GameEntryLess order: setLines sorts a batch and
 * resets the model, and addLine binary-searches that order for its row, so lines_ must stay
 * sorted.
 */
#include "game_list.h"

#include <algorithm>

#include "game_entry.h"

int GameList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant GameList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size())
        return {};
    const QString &line = lines_.at(index.row());
    if (role == Qt::DisplayRole)
        return line;
    // A screen reader reads the name the user sees, not the padding and the file name hidden
    // beyond the list's edge.
    if (role == Qt::AccessibleTextRole)
        return line.size() > GameNameWidth
                   ? QStringView(line).left(GameNameWidth).trimmed().toString()
                   : line;
    return {};
}

void GameList::setLines(QList<QString> lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const QString &a, const QString &b) { return GameEntryLess(a, b); });
    // Sorted before the reset begins, on the caller's copy.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void GameList::addLine(const QString &line)
{
    // upper_bound puts a line after any equal to it: with rows [a, b, b], a new b goes to row 3.
    const auto at =
        std::upper_bound(lines_.cbegin(), lines_.cend(), line,
                         [](const QString &a, const QString &b) { return GameEntryLess(a, b); });
    const int row = int(at - lines_.cbegin());
    beginInsertRows({}, row, row);
    lines_.insert(row, line);
    endInsertRows();
}
