#pragma once

#include <QString>
#include <QStringView>

// A game is known to the launcher only as one line of the game list: the display name padded to
// a fixed column, then the image file name. Everything else is read back from that text.

inline constexpr int GameNameWidth = 45;

// Added to the list at start-up when the folder holds no image.
inline const QString NoGamesLine = QStringLiteral("No SMS or GG roms :'(");

// The file name without its extension: four characters go when it ends in "sms" (any case),
// otherwise three.
QString DisplayNameOf(const QString &fileName);

// The list line for an image file. A display name longer than the column is cut to fit it, so
// the file name always starts right after the column.
QString MakeGameEntry(const QString &fileName);

// The image file name held in a list line; empty for a line without one (the placeholder).
QString FileNameOf(const QString &line);

// "GG" when the file name ends in exactly ".gg", otherwise "SMS".
QString SystemTagOf(const QString &line);

// The order of the game list: case-free, runs of digits compared by value ("Game 2" before
// "Game 10"); texts equal under that rule fall back to their exact text, so the order is total.
bool GameEntryLess(QStringView a, QStringView b);
