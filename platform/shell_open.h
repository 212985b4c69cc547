#pragma once

#include <optional>

#include <qwindowdefs.h>
#include <QString>

namespace platform
{

// Hands target (a file, a web address or a mail link) to the desktop's associated program, with
// workingFolder as its working folder, and returns once it has been handed over. What the
// desktop then does, a missing file included, is for the desktop to report. Returns what went
// wrong when the desktop could not be asked at all.
std::optional<QString> ShellOpen(WId owner, const QString &target, const QString &workingFolder);

}  // namespace platform
