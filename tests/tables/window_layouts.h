#pragma once

// Where each window's controls must be, written out as numbers once for both front ends: in
// twips (1440 to the inch) and in pixels at 96 DPI, 15 twips to the pixel, both from the top left
// of the window's client area, a frame's own place added to what it holds. Fonts in points.

#include <string_view>

struct LayoutRow
{
    const char *name;    // the control's name, as the outside world knows it
    const char *parent;  // the window or the frame it sits in
    int left, top, width, height;
    int leftPx, topPx, widthPx, heightPx;
    double points;
    bool bold;
    std::u16string_view text;  // the text it starts with, where it shows one
};

struct WindowLayout
{
    const char *name;
    std::u16string_view caption;
    int clientWidth, clientHeight;
    int clientWidthPx, clientHeightPx;
};

inline constexpr WindowLayout MainWindowLayout = {
    "MainForm", u"dudavav's Reravodidaroz", 4452, 5064, 297, 338};

inline constexpr LayoutRow MainWindowControls[] = {
    {"Frame1", "MainForm", 120, 120, 4212, 4092, 8, 8, 281, 273, 7.8, false, u"Games"},
    {"List1", "Frame1", 240, 360, 3972, 3312, 16, 24, 265, 221, 9.6, false, u""},
    {"OptionsText", "Frame1", 240, 3840, 3972, 252, 16, 256, 265, 17, 7.2, false, u""},
    {"AltCmdCheck", "MainForm", 120, 4200, 1212, 252, 8, 280, 81, 17, 7.8, false, u"Use other:"},
    {"AltCmdText", "MainForm", 120, 4440, 2412, 252, 8, 296, 161, 17, 7.2, false, u""},
    {"Command1", "MainForm", 2640, 4320, 372, 372, 176, 288, 25, 25, 10.2, true, u"?"},
    {"Command2", "MainForm", 3120, 4320, 1212, 372, 208, 288, 81, 25, 10.2, true, u"Play"},
};

// The status bar: docked at the bottom, full width; its system panel the last 502 twips.
inline constexpr int StatusBarHeight = 252;
inline constexpr int StatusBarHeightPx = 17;
inline constexpr int SystemPanelWidth = 502;
inline constexpr int SystemPanelWidthPx = 33;

inline constexpr WindowLayout AboutBoxLayout = {"FrmAboutkov", u"About...", 3012, 2412, 201, 161};

inline constexpr LayoutRow AboutBoxControls[] = {
    {"Command3", "FrmAboutkov", 720, 120, 1572, 732, 48, 8, 105, 49, 7.8, false,
     u"dudavav homepage"},
    {"Command4", "FrmAboutkov", 720, 960, 1572, 252, 48, 64, 105, 17, 7.8, false, u"Send e-mail"},
    {"Label1", "FrmAboutkov", 120, 1320, 2772, 252, 8, 88, 185, 17, 7.8, true,
     u"Reravodidaroz v1.0.0"},
    // The maker's line is the build's: its text is not written here.
    {"Label2", "FrmAboutkov", 120, 1560, 2772, 252, 8, 104, 185, 17, 7.8, true, u""},
    {"Command2", "FrmAboutkov", 120, 1920, 852, 372, 8, 128, 57, 25, 10.2, true, u"Doc"},
    {"Command1", "FrmAboutkov", 2040, 1920, 852, 372, 136, 128, 57, 25, 10.2, true, u"Ok"},
};
