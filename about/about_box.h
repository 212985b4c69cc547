#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app_info.h"
#include "form/show_message.h"
#include "form/window_table.h"

// The About box: the program's title and version, and buttons that open the program's
// document, the maker's web page and a new e-mail to the maker. Every button closes it.

namespace about_box
{

// The controls, by what they are; each is its row of the table below.
enum Control : int
{
    HomepageButton,
    MailButton,
    VersionLabel,
    MakerLabel,
    DocumentButton,
    OkButton,
    ControlCount
};

inline constexpr ControlRow Controls[ControlCount] = {
    {.role = HomepageButton,
     .name = "Command3",
     .kind = ControlKind::PictureButton,
     .place = {720, 120, 1572, 732},
     .font = Tahoma(7.8),
     .tabIndex = 0,
     .text = u"dudavav homepage"},
    {.role = MailButton,
     .name = "Command4",
     .kind = ControlKind::Button,
     .place = {720, 960, 1572, 252},
     .font = Tahoma(7.8),
     .tabIndex = 5,
     .text = u"Send e-mail"},
    {.role = VersionLabel,
     .name = "Label1",
     .kind = ControlKind::Label,
     .place = {120, 1320, 2772, 252},
     .font = Tahoma(7.8, true),
     .tabIndex = 2},
    {.role = MakerLabel,
     .name = "Label2",
     .kind = ControlKind::Label,
     .place = {120, 1560, 2772, 252},
     .font = Tahoma(7.8, true),
     .tabIndex = 3,
     .text = MakerLine},
    {.role = DocumentButton,
     .name = "Command2",
     .kind = ControlKind::Button,
     .place = {120, 1920, 852, 372},
     .font = Tahoma(10.2, true),
     .tabIndex = 4,
     .text = u"Doc"},
    {.role = OkButton,
     .name = "Command1",
     .kind = ControlKind::Button,
     .place = {2040, 1920, 852, 372},
     .font = Tahoma(10.2, true),
     .tabIndex = 1,
     .text = u"Ok"},
};

inline constexpr WindowTable Table = {
    .name = "FrmAboutkov",
    .caption = u"About...",
    .clientWidth = 3012,
    .clientHeight = 2412,
    .font = Tahoma(7.8),
    .controls = Controls,
};

// "Reravodidaroz v1.0.0", the version label's text, set each time the box opens.
std::u16string VersionLine();

// What a button opens through the desktop before the box closes; none for Ok.
std::optional<std::u16string> TargetOf(Control button, std::u16string_view appFolder);

// A button was clicked: opens its target, if it has one, with appFolder as working folder, and
// tells the user when the document is missing or the desktop could not be asked. The box closes
// afterwards whatever happened. owner is the box's window, as the desktop wants it.
void PressButton(Control button, std::uintptr_t owner, std::u16string_view appFolder,
                 const ShowMessageFn &showMessage);

}  // namespace about_box
