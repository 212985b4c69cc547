#include "shell_open.h"

#include <QDir>

#include "win32_api.h"

namespace platform
{

std::optional<QString> ShellOpen(WId owner, const QString &target, const QString &workingFolder)
{
    // The shell shows its own message for a missing file or association.
    win32::ShellOpenA(reinterpret_cast<void *>(owner), target.toLocal8Bit().toStdString(),
                      QDir::toNativeSeparators(workingFolder).toLocal8Bit().toStdString());
    return std::nullopt;
}

}  // namespace platform
