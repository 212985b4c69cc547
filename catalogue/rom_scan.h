#pragma once

#include <QString>
#include <QStringList>

class GameList;

// The image files the launcher lists.
inline const QStringList ImagePatterns = {QStringLiteral("*.sms"), QStringLiteral("*.gg")};

// Refills list with one line per image file in appFolder. A folder that cannot be listed leaves
// the list empty. Selection, the frame caption and the status bar are the caller's.
void RefreshGameList(GameList &list, const QString &appFolder);
