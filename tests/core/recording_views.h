#pragma once

// Views that record what the core has each window show, for tests that drive the windows'
// behaviour as the front ends do; the user's hand on them is the test's. What the windows say
// goes into the journal the fake system writes to, so the two keep one order.

#include <optional>
#include <string>
#include <vector>

#include "about/about_box.h"
#include "launcher/main_window.h"
#include "support/doctest_text.h"
#include "support/fake_system.h"

// The window as the core leaves it, and the user's hand on it.
class MainWindowRecorder final : public main_window::View
{
public:
    explicit MainWindowRecorder(Journal &journal) : journal_(journal) {}

    GameLines lines;
    std::optional<std::size_t> selected;
    // The texts the window starts with, from its table.
    std::u16string caption = u"Games";
    std::u16string status[main_window::StatusPanelCount] = {u"Filename...", u"CGB"};
    CheckState useOther = CheckState::Clear;
    std::u16string otherCommand;
    std::u16string optionsText;
    // The About boxes asked for: the system each was given, and the folder.
    std::vector<std::pair<System *, std::u16string>> aboutBoxes;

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
    LauncherSettings launcherSettings() const override
    {
        return {useOther, otherCommand, optionsText};
    }
    void showAboutBox(System &system, std::u16string_view appFolder) override
    {
        aboutBoxes.emplace_back(&system, appFolder);
    }

private:
    void showText(std::u16string_view text) override { journal_.add(u"say", text); }

    Journal &journal_;
};

// The About box as the core leaves it.
class AboutBoxRecorder final : public about_box::View
{
public:
    // The window handle the box gives the desktop's opener as the owner.
    static constexpr std::uintptr_t Handle = 4711;

    explicit AboutBoxRecorder(Journal &journal) : journal_(journal) {}

    std::u16string versionLine;
    bool closed = false;

    void setText(about_box::Control control, std::u16string_view text) override
    {
        CHECK(control == about_box::VersionLabel);
        versionLine = text;
    }
    void closeBox() override
    {
        CHECK_FALSE(closed);
        closed = true;
        journal_.add(u"close", u"the About box");
    }
    std::uintptr_t windowHandle() const override { return Handle; }

private:
    void showText(std::u16string_view text) override { journal_.add(u"say", text); }

    Journal &journal_;
};
