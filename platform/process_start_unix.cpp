#include "process_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace platform
{
namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("ProcessStart", text);
}

bool isProgram(const QFileInfo &info)
{
    return info.isFile() && info.isExecutable();
}

// Like the Windows desktop: the program's own folder first, then the search path.
QString locate(const QString &program, const QString &workingFolder)
{
    const QDir folder(workingFolder);
    if (program.contains(u'/'))
        return QDir::cleanPath(folder.absoluteFilePath(program));
    const QString beside = folder.absoluteFilePath(program);
    if (isProgram(QFileInfo(beside)))
        return beside;
    return QStandardPaths::findExecutable(program);
}

}  // namespace

std::optional<StartFailure> StartCommand(const QString &commandLine, const QString &workingFolder)
{
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return StartFailure{{}, tr("the command is empty")};

    const QString program = arguments.takeFirst();
    const QString path = locate(program, workingFolder);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return StartFailure{program, tr("it was found neither in %1 nor on the search path")
                                         .arg(QDir::toNativeSeparators(workingFolder))};
    if (!isProgram(info))
        return StartFailure{
            program, tr("%1 is not an executable program").arg(QDir::toNativeSeparators(path))};

    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (!process.startDetached())
        return StartFailure{program, process.errorString()};
    return std::nullopt;
}

}  // namespace platform
