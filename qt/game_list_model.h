#pragma once

#include <QAbstractListModel>

#include "catalogue/rom_scan.h"

// The lines of the game list, which the core holds: a folder of many thousand games costs little
// more than their lines, and a line becomes a QString only when the view asks for it.
class GameListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    // The whole line, file name part included, as data() gives it for this role.
    static constexpr int LineRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The view's search as the user types (a shown name that starts with the typed text) finds
    // lines as the core does: the same letters in the user's language, case and accents aside.
    // Every other search is the toolkit's own.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith |
                                                                Qt::MatchWrap)) const override;

    // Shows lines in place of those before; they stay the core's, unchanged until the next call.
    void showLines(const GameLines &lines);

private:
    const GameLines *lines_ = nullptr;
};
