#pragma once

#include <optional>

#include <QString>

namespace platform
{

struct StartFailure
{
    QString program;  // empty when the command line names none
    QString reason;
};

// Starts commandLine as a new process, maximized where the desktop allows it, and does not wait
// for it. No shell is involved: the first word names the program, looked for in workingFolder
// first and then on the search path; the process starts in workingFolder.
std::optional<StartFailure> StartCommand(const QString &commandLine, const QString &workingFolder);

}  // namespace platform
