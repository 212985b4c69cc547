#pragma once

#include <optional>
#include <string_view>

#include "launcher/launcher_settings.h"
#include "launcher/mouse_button.h"

class MessageView;
class System;

// A mouse press on Play (a double-click on a game is a left press): saves the options, then
// composes the command for the selected line and starts it (left button) or shows it (right or
// middle button). selectedLine is empty when no line is selected.
void PressPlay(System &system, MessageView &messages, MouseButton button,
               const LauncherSettings &settings, std::optional<std::u16string_view> selectedLine,
               std::u16string_view appFolder);
