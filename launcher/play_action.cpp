#include "launcher/play_action.h"

#include "catalogue/game_entry.h"
#include "launcher/launcher_settings.h"
#include "platform/app_folder.h"
#include "platform/process_start.h"
#include "platform/short_path.h"

std::u16string CommandPrefix(CheckState useOther, std::u16string_view otherCommand)
{
    return std::u16string(useOther == CheckState::Checked ? otherCommand : EmulatorCommand) + u' ';
}

std::u16string ImagePath(std::u16string_view appFolder, std::u16string_view fileName)
{
    return std::u16string(appFolder) + platform::PathSeparator + std::u16string(fileName);
}

std::u16string LaunchCommand(std::u16string_view prefix, std::u16string_view shortPath,
                             std::u16string_view options)
{
    std::u16string command(prefix);
    command += shortPath;
    command += u' ';
    command += options;
    return command;
}

std::u16string ShortName(std::u16string_view path, const ShowMessageFn &showMessage)
{
    if (std::optional<std::u16string> shortPath = platform::ShortPath(path))
        return std::move(*shortPath);
    showMessage(ShortNameError);
    return {};
}

void PressPlay(MouseButton button, const LauncherSettings &settings,
               std::optional<std::u16string_view> selectedLine, std::u16string_view appFolder,
               const ShowMessageFn &showMessage)
{
    if (button == MouseButton::Other)
        return;
    if (const auto failure = WriteLauncherSettings(settings))
        showMessage(*failure);
    if (!selectedLine)
    {
        showMessage(u"Select a game in the list first.");
        return;
    }
    const std::u16string prefix = CommandPrefix(settings.useOther, settings.otherCommand);
    const std::u16string path = ImagePath(appFolder, FileNameOf(*selectedLine));
    const std::u16string command =
        LaunchCommand(prefix, ShortName(path, showMessage), settings.options);

    if (button != MouseButton::Left)
    {
        showMessage(command);
        return;
    }
    // Only the command's own first word may name the program: where it names none (blanks, an
    // empty pair of quotes) the image path would be taken for the program to run.
    if (platform::ProgramOf(prefix).empty())
    {
        showMessage(
            u"There is no command to start: \"Use other:\" is checked, but the command "
            u"beside it is empty.");
        return;
    }
    if (const auto failure = platform::StartCommand(command, appFolder))
    {
        if (failure->program.empty())
            showMessage(u"There is no command to start: " + failure->reason + u".");
        else
            showMessage(u"Cannot start " + failure->program + u": " + failure->reason + u".");
    }
}
