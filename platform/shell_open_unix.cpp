#include "shell_open.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace platform
{

std::optional<QString> ShellOpen(WId, const QString &target, const QString &workingFolder)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QCoreApplication::translate(
                   "ShellOpen", "Cannot open %1: xdg-open was not found on the search path.")
            .arg(target);
    QProcess process;
    process.setProgram(opener);
    process.setArguments({target});
    process.setWorkingDirectory(workingFolder);
    if (!process.startDetached())
        return QCoreApplication::translate("ShellOpen", "Cannot open %1: %2.")
            .arg(target, process.errorString());
    return std::nullopt;
}

}  // namespace platform
