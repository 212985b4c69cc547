#pragma once

#include <QString>
#include <Qt>

// The three options that persist per user: read at start, written at every Play.
struct LauncherSettings
{
    // 0 clear, 1 checked, 2 greyed: use AltCmdText instead of the emulator's own command.
    int altCmdCheck = 0;
    QString altCmdText = QStringLiteral("Joywedge Zelvo /a");
    // Passed to the emulator after the image path.
    QString optionsText = QStringLiteral("-joy");
};

// The check box state for a stored check value, and back.
Qt::CheckState CheckStateOf(int altCmdCheck);
int AltCmdCheckOf(Qt::CheckState state);

// The stored values, each one that is absent replaced by its default. A stored check value other
// than 0, 1 or 2 reads as 0.
LauncherSettings ReadLauncherSettings();

// Writes all three values. Returns what went wrong, naming the file, or an empty text; a failed
// write leaves the previous file as it was.
QString WriteLauncherSettings(const LauncherSettings &settings);
