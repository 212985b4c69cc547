#pragma once

// Views that record what the core has each window show, for tests that drive the windows'
// behaviour as the front ends do; the user's hand on them is the test's.

#include <optional>
#include <string>
#include <vector>

#include "about/about_box.h"
#include "core/test_support.h"
#include "launcher/main_window.h"

// The window as the core leaves it, and the user's hand on it.
class MainWindowRecorder final : public main_window::View
{
public:
    GameLines lines;
    std::optional<std::size_t> selected;
    // The texts the window starts with, from its table.
    std::u16string caption = u"Games";
    std::u16string status[main_window::StatusPanelCount] = {u"Filename...", u"CGB"};
    CheckState useOther = CheckState::Clear;
    std::u16string otherCommand;
    std::u16string optionsText;
    std::vector<std::u16string> messages;
    int aboutBoxes = 0;
    std::u16string aboutBoxFolder;

    void showLines(const GameLines &shown) override
    {
        lines = shown;
        selected.reset();
    }
    void select(std::size_t line) override { selected = line; }
    std::optional<std::size_t> selectedLine() const override { return selected; }
    void setText(main_window::Control control, std::u16string_view text) override
    {
        if (control == main_window::GamesFrame)
            caption = text;
        else if (control == main_window::OtherCommandBox)
            otherCommand = text;
        else if (control == main_window::OptionsBox)
            optionsText = text;
        else
            FAIL("a text for control " << int(control));
    }
    void setStatusText(main_window::StatusPanel panel, std::u16string_view text) override
    {
        status[panel] = text;
    }
    void setCheckState(main_window::Control control, CheckState state) override
    {
        CHECK(control == main_window::UseOtherBox);
        useOther = state;
    }
    LauncherSettings options() const override { return {useOther, otherCommand, optionsText}; }
    void showMessage(std::u16string_view text) override { messages.emplace_back(text); }
    void showAboutBox(std::u16string_view appFolder) override
    {
        ++aboutBoxes;
        aboutBoxFolder = appFolder;
    }
};

// The About box as the core leaves it.
class AboutBoxRecorder final : public about_box::View
{
public:
    std::u16string versionLine;
    bool closed = false;
    std::vector<std::u16string> messages;

    void setText(about_box::Control control, std::u16string_view text) override
    {
        CHECK(control == about_box::VersionLabel);
        versionLine = text;
    }
    void closeBox() override
    {
        CHECK_FALSE(closed);
        closed = true;
    }
    void showMessage(std::u16string_view text) override { messages.emplace_back(text); }
    std::uintptr_t windowHandle() const override { return 0; }
};
