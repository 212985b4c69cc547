#pragma once

#include <QAbstractListModel>

#include "catalogue/rom_scan.h"

// The lines of the game list as the core gives them, sorted. Holds nothing but the texts, so a
// folder of many thousand games costs little more than their lines; a line becomes a QString
// only when the view asks for it.
class GameListModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    // The whole line, file name part included, as data() gives it for this role.
    static constexpr int LineRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Replaces every line at once.
    void setLines(GameLines lines);

    const std::u16string &line(int row) const { return lines_.at(std::size_t(row)); }
    const GameLines &lines() const { return lines_; }

private:
    GameLines lines_;
};
