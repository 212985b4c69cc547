#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The lines of the game list, always kept in GameEntryLess order. Holds nothing but the texts,
// so a folder of many thousand games costs little more than their lines.
class GameList final : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Replaces every line at once: sorted in one pass rather than inserted one by one.
    void setLines(QList<QString> lines);
    // Puts one line where the order wants it.
    void addLine(const QString &line);

    const QString &line(int row) const { return lines_.at(row); }
    const QList<QString> &lines() const { return lines_; }

private:
    QList<QString> lines_;
};
