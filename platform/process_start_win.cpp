#include "process_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

#include "win32_api.h"

namespace platform
{
namespace
{

// The first word of a Windows command line: up to the closing quote, or to the first blank.
QString programOf(const QString &commandLine)
{
    const QString line = commandLine.trimmed();
    if (line.startsWith(u'"'))
    {
        const qsizetype end = line.indexOf(u'"', 1);
        return end < 0 ? line.mid(1) : line.mid(1, end - 1);
    }
    const qsizetype end = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
    return end < 0 ? line : line.left(end);
}

}  // namespace

std::optional<StartFailure> StartCommand(const QString &commandLine, const QString &workingFolder)
{
    const QString program = programOf(commandLine);
    if (program.isEmpty())
        return StartFailure{{},
                            QCoreApplication::translate("ProcessStart", "the command is empty")};
    // The system looks for the program beside the launcher first, then along the search path.
    std::wstring error;
    if (!win32::StartMaximized(commandLine.toStdWString(),
                               QDir::toNativeSeparators(workingFolder).toStdWString(), &error))
        return StartFailure{program, QString::fromStdWString(error)};
    return std::nullopt;
}

}  // namespace platform
