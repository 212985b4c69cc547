#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/show_message.h"
#include "launcher/launcher_settings.h"
#include "launcher/mouse_button.h"

// A mouse press on Play (a double-click on a game is a left press): saves the options, then
// composes the command for the selected line and starts it (left button) or shows it (right or
// middle button). selectedLine is empty when no line is selected.
void PressPlay(MouseButton button, const LauncherSettings &settings,
               std::optional<std::u16string_view> selectedLine, std::u16string_view appFolder,
               const ShowMessageFn &showMessage);
