#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "launcher/form_layout.h"
#include "launcher/play_action.h"

// The About box: the program's title and version, and buttons that open the program's
// document, the maker's web page and a new e-mail to the maker. Every button closes it.

namespace about_box
{

inline constexpr std::u16string_view Caption = u"About...";
inline constexpr int ClientWidth = 3012;
inline constexpr int ClientHeight = 2412;

inline constexpr ControlSpec Command3{
    "Command3", {720, 120, 1572, 732}, u"dudavav homepage", Tahoma(7.8)};
inline constexpr ControlSpec Command4{
    "Command4", {720, 960, 1572, 252}, u"Send e-mail", Tahoma(7.8)};
inline constexpr ControlSpec Label1{"Label1", {120, 1320, 2772, 252}, u"", Tahoma(7.8, true)};
inline constexpr ControlSpec Label2{
    "Label2", {120, 1560, 2772, 252}, u"\u00A9 2026 dudavav", Tahoma(7.8, true)};
inline constexpr ControlSpec Command2{
    "Command2", {120, 1920, 852, 372}, u"Doc", Tahoma(10.2, true)};
inline constexpr ControlSpec Command1{
    "Command1", {2040, 1920, 852, 372}, u"Ok", Tahoma(10.2, true)};

// The order the Tab key takes; the first holds the focus when the box opens.
inline constexpr const char *TabOrder[] = {"Command3", "Command1", "Command2", "Command4"};

// "Reravodidaroz v1.0.0"
std::u16string VersionLine();

// What the three buttons open.
std::u16string DocumentPath(std::u16string_view appFolder);
std::u16string_view HomepageAddress();
std::u16string MailLink();

// Opens target through the desktop with appFolder as working folder, telling the user when the
// desktop could not be asked. The box closes afterwards whatever happened.
void OpenTarget(std::uintptr_t owner, std::u16string_view target, std::u16string_view appFolder,
                const ShowMessageFn &showMessage);

}  // namespace about_box
