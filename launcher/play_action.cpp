#include "launcher/play_action.h"

#include "catalogue/game_entry.h"
#include "form/message_view.h"
#include "platform/path_separator.h"
#include "platform/program_start/command_line.h"
#include "system/system.h"

namespace
{

// The emulator's own command, used unless the other command is checked.
constexpr std::u16string_view EmulatorCommand = u"ZELVO";

// Shown when an image's path cannot be shortened, typically because it is gone.
constexpr std::u16string_view ShortNameError =
    u"Error in ShortName\r\n\r\nDon't rename romsets during Qmx operations !";

// What the command line starts with: the other command when useOther is checked, else the
// emulator's; either way followed by one blank.
std::u16string commandPrefix(CheckState useOther, std::u16string_view otherCommand)
{
    return std::u16string(useOther == CheckState::Checked ? otherCommand : EmulatorCommand) + u' ';
}

// The short form of path; when there is none, tells the user and gives the empty text.
std::u16string shortName(System &system, MessageView &messages, std::u16string_view path)
{
    if (std::optional<std::u16string> shortPath = system.shortPath(path))
        return std::move(*shortPath);
    messages.showMessage(ShortNameError);
    return {};
}

// prefix, the image's short path as one argument, one blank, the emulator's arguments: joined
// as they are.
std::u16string launchCommand(std::u16string_view prefix, std::u16string_view shortPath,
                             std::u16string_view emulatorArguments)
{
    std::u16string command(prefix);
    if (!shortPath.empty())
        command += platform::AsCommandArgument(shortPath);
    command += u' ';
    command += emulatorArguments;
    return command;
}

}  // namespace

void PressPlay(System &system, MessageView &messages, MouseButton button,
               const LauncherSettings &settings, std::optional<std::u16string_view> selectedLine,
               std::u16string_view appFolder)
{
    if (button == MouseButton::Other)
        return;
    if (const auto failure = WriteLauncherSettings(system, settings))
        messages.showMessage(*failure);
    if (!selectedLine)
    {
        messages.showMessage(u"Select a game in the list first.");
        return;
    }
    const std::u16string prefix = commandPrefix(settings.useOther, settings.otherCommand);
    const std::u16string path = std::u16string(appFolder) + platform::PathSeparator +
                                std::u16string(FileNameOf(*selectedLine));
    const std::u16string command =
        launchCommand(prefix, shortName(system, messages, path), settings.emulatorArguments);

    if (button != MouseButton::Left)
    {
        messages.showMessage(command);
        return;
    }
    // The one check that there is a program to start. Only the command's own first word may
    // name it: where it names none (blanks, an empty pair of quotes) the image path would be
    // taken for the program to run.
    if (platform::ProgramOf(prefix).empty())
    {
        messages.showMessage(
            u"There is no command to start: \"Use other:\" is checked, but the command "
            u"beside it is empty.");
        return;
    }
    if (const auto failure = system.startCommand(command, appFolder))
        messages.showMessage(u"Cannot start " + failure->program + u": " + failure->reason + u".");
}
