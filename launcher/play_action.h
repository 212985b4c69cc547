#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/show_message.h"
#include "launcher/launcher_settings.h"
#include "launcher/mouse_button.h"

// The emulator's own command, used unless the other command is checked.
inline constexpr std::u16string_view EmulatorCommand = u"ZELVO";

// Shown when an image's path cannot be shortened, typically because it is gone.
inline constexpr std::u16string_view ShortNameError =
    u"Error in ShortName\r\n\r\nDon't rename romsets during Qmx operations !";

// What the command line starts with: the other command when useOther is checked, else the
// emulator's; either way followed by one blank.
std::u16string CommandPrefix(CheckState useOther, std::u16string_view otherCommand);

// The full path of an image file in appFolder.
std::u16string ImagePath(std::u16string_view appFolder, std::u16string_view fileName);

// prefix, the image's short path, one blank, the options: joined as they are.
std::u16string LaunchCommand(std::u16string_view prefix, std::u16string_view shortPath,
                             std::u16string_view options);

// The short form of path for the command line; when there is none, tells the user and gives the
// empty text.
std::u16string ShortName(std::u16string_view path, const ShowMessageFn &showMessage);

// A mouse press on Play (a double-click on a game is a left press): saves the options, then
// composes the command for the selected line and starts it (left button) or shows it (right or
// middle button). selectedLine is empty when no line is selected.
void PressPlay(MouseButton button, const LauncherSettings &settings,
               std::optional<std::u16string_view> selectedLine, std::u16string_view appFolder,
               const ShowMessageFn &showMessage);
