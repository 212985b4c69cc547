#include "play_action.h"

#include <QCoreApplication>
#include <QDir>

#include "game_entry.h"
#include "launcher_settings.h"
#include "message_box.h"
#include "process_start.h"
#include "short_path.h"

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("Play", text);
}

}  // namespace

QString CommandPrefix(int altCmdCheck, const QString &altCmdText)
{
    return (altCmdCheck == 1 ? altCmdText : EmulatorCommand) + u' ';
}

QString ImagePath(const QString &appFolder, const QString &fileName)
{
    return appFolder + QDir::separator() + fileName;
}

QString LaunchCommand(const QString &prefix, const QString &shortPath, const QString &options)
{
    return prefix + shortPath + u' ' + options;
}

QString ShortName(const QString &path, QWidget *owner)
{
    if (const std::optional<QString> shortPath = platform::ShortPath(path))
        return *shortPath;
    ShowMessage(owner, QStringLiteral("Error in ShortName\r\n\r\n"
                                      "Don't rename romsets during Qmx operations !"));
    return {};
}

void Play(Qt::MouseButton button, const LauncherSettings &options,
          const std::optional<QString> &selectedLine, const QString &appFolder, QWidget *owner)
{
    if (!selectedLine)
    {
        ShowMessage(owner, tr("Select a game in the list first."));
        return;
    }
    const QString prefix = CommandPrefix(options.altCmdCheck, options.altCmdText);
    const QString path = ImagePath(appFolder, FileNameOf(*selectedLine));
    const QString command = LaunchCommand(prefix, ShortName(path, owner), options.optionsText);

    if (button != Qt::LeftButton)
    {
        ShowMessage(owner, command);
        return;
    }
    // With a blank command the image itself would be taken for the program to run.
    if (prefix.trimmed().isEmpty())
    {
        ShowMessage(owner, tr("There is no command to start: \"Use other:\" is checked, but the "
                              "command beside it is empty."));
        return;
    }
    if (const auto failure = platform::StartCommand(command, appFolder))
    {
        ShowMessage(owner, failure->program.isEmpty()
                               ? tr("There is no command to start: %1.").arg(failure->reason)
                               : tr("Cannot start %1: %2.").arg(failure->program, failure->reason));
    }
}
