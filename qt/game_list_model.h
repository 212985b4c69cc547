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

    // Shows lines in place of those before; they stay the core's, unchanged until the next call.
    void showLines(const GameLines &lines);

private:
    const GameLines *lines_ = nullptr;
};
