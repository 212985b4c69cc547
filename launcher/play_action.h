#pragma once

#include <optional>

#include <QString>

class QWidget;
struct LauncherSettings;

// The emulator's own command, used unless the other command is checked.
inline const QString EmulatorCommand = QStringLiteral("ZELVO");

// What the command line starts with: the other command when altCmdCheck is 1 (checked), else
// the emulator's; either way followed by one blank.
QString CommandPrefix(int altCmdCheck, const QString &altCmdText);

// The full path of an image file in appFolder.
QString ImagePath(const QString &appFolder, const QString &fileName);

// prefix, the image's short path, one blank, the options: joined as they are.
QString LaunchCommand(const QString &prefix, const QString &shortPath, const QString &options);

// The short form of path for the command line; when there is none, tells the user and gives the
// empty text.
QString ShortName(const QString &path, QWidget *owner);

// Composes the command for the selected line and starts it (left button) or shows it (any other
// button). selectedLine is empty when no line is selected.
void Play(Qt::MouseButton button, const LauncherSettings &options,
          const std::optional<QString> &selectedLine, const QString &appFolder, QWidget *owner);
