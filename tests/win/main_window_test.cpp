// The Win32 main window, made for real on the fake system and driven with the messages Windows
// sends for the mouse and the keyboard. Its behaviour is the core's and is tested in the core's
// own tests; these check what the toolkit adds (real mouse buttons and double-clicks, keys,
// focus, drawing, DPI, screen-reader names) and that the controls show what the core has them
// show, with what the core then asked of the system read from the fake's journal.
#include "win32/main_window.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "catalogue/game_entry.h"
#include "launcher/main_window.h"
#include "platform/win_text.h"
#include "support/doctest_text.h"
#include "support/fake_system.h"
#include "tables/window_layouts.h"
#include "text/utf16.h"
#include "win/ui_driver.h"
#include "win32/accessibility.h"
#include "win32/dpi.h"
#include "win32/fonts.h"

using platform::Utf16Of;
using platform::Wide;
using Lines = std::vector<std::u16string>;

namespace
{

const std::u16string Folder = u"C:\\GAMES";

// The fake system holding the program's folder, and the games put in it.
struct Launcher
{
    // The journal is declared before the system because the system is built with a reference to
    // it, and members are built in declaration order; in the other order the fake would get a
    // journal not yet constructed.
    Journal journal;
    FakeSystem system{journal};

    // Indexing the folder map without assigning creates the folder's entry, so the folder exists
    // and is empty even when no game is added. The empty-folder test depends on this.
    Launcher() { system.folders[Folder]; }
    // Appends each name to the folder's listing in the order given, and creates a file entry under
    // its full path. The list's order comes from the core and not from this order: Racer then
    // Castle is shown as Castle, Racer.
    void add(std::initializer_list<std::u16string_view> names)
    {
        for (const std::u16string_view name : names)
        {
            system.folders[Folder].emplace_back(name);
            system.files[Folder + u"\\" + std::u16string(name)];
        }
    }
};

// Builds the window on the launcher's fake system, shows it and pumps its messages so the checks
// see a window that has finished its first layout and focus. Anything stored in the fake before
// this is read at construction. A folder changed afterwards is only seen when the window reads the
// folder again.
struct Shown
{
    MainWindow form;
    explicit Shown(Launcher &launcher) : form(launcher.system, Folder)
    {
        form.show(SW_SHOWNORMAL);
        ui::Pump(form.window());
    }
    // Looks a control up by the name the form gives it, such as "List1" or "Command2".
    HWND operator[](const char *name) const { return form.controlNamed(name); }
    HWND window() const { return form.window(); }
    void pump() const { ui::Pump(form.window()); }
};

// The journal line expected for a start: the command, " in ", then the folder. For example,
// started(u"X") gives "X in C:\GAMES".
std::u16string started(std::u16string_view command)
{
    return std::u16string(command) + u" in " + Folder;
}

}  // namespace

TEST_CASE("the typical run: two games, the first selected, a double-click plays the other")
{
    Launcher launcher;
    launcher.add({u"Racer.gg", u"Castle.sms"});
    // A stored "1" checks the other-command box, so the double-click below starts "Mine /x" rather
    // than the default command.
    launcher.system.stored = {{u"AltCmdCheck", u"1"}, {u"AltCmdText", u"Mine /x"}};
    Shown shown(launcher);

    CHECK(ui::Text(shown.window()) == MainWindowLayout.caption);
    CHECK(ui::ListLines(shown["List1"]) == Lines{u"Castle", u"Racer"});
    // Index 0 is Castle: the core's order, not the order the games were added.
    CHECK(SendMessageW(shown["List1"], LB_GETCURSEL, 0, 0) == 0);
    CHECK(ui::Text(shown["Frame1"]) == u"Games [2]");
    CHECK(shown.form.statusPanel(u"Filename") == u"Castle.sms");
    CHECK(shown.form.statusPanel(u"CGB") == u"SMS");
    CHECK(SendMessageW(shown["AltCmdCheck"], BM_GETCHECK, 0, 0) == BST_CHECKED);
    CHECK(ui::Text(shown["AltCmdText"]) == u"Mine /x");
    // Nothing is stored for the options, so this is the value the window starts with.
    CHECK(ui::Text(shown["OptionsText"]) == u"-joy");
    CHECK(GetFocus() == shown["List1"]);

    ui::MessageBoxCatcher boxes;
    // Only what the double-click asks of the system is left in the journal.
    launcher.journal.clear();
    ui::DoubleClick(shown["List1"], ui::LinePoint(shown["List1"], 1));
    CHECK(shown.form.statusPanel(u"Filename") == u"Racer.gg");
    CHECK(shown.form.statusPanel(u"CGB") == u"GG");
    // The checked box makes the stored command lead. The full path and the options follow it.
    CHECK(launcher.journal.of(u"start") == Lines{started(u"Mine /x C:\\GAMES\\Racer.gg -joy")});
    CHECK(boxes.seen().empty());
    CHECK(IsWindowVisible(shown.window()));
}

TEST_CASE("an empty folder shows the placeholder and nothing selected")
{
    Launcher launcher;
    Shown shown(launcher);
    // With no games the list holds one placeholder line. The frame drops its count and the status
    // panels keep their own captions.
    CHECK(ui::ListLines(shown["List1"]) == Lines{std::u16string(NoGamesLine)});
    CHECK(SendMessageW(shown["List1"], LB_GETCURSEL, 0, 0) == LB_ERR);
    CHECK(ui::Text(shown["Frame1"]) == u"Games");
    CHECK(shown.form.statusPanel(u"Filename") == u"Filename...");
    CHECK(shown.form.statusPanel(u"CGB") == u"CGB");

    // Clicking the placeholder selects it like any line.
    ui::Click(shown["List1"], ui::LinePoint(shown["List1"], 0));
    CHECK(shown.form.statusPanel(u"Filename") == u"");
    CHECK(shown.form.statusPanel(u"CGB") == u"SMS");

    // A right-click reads the folder again: the placeholder goes with everything else.
    ui::Click(shown["List1"], ui::LinePoint(shown["List1"], 0), MK_RBUTTON);
    // The re-read replaces the placeholder with nothing at all, not with a new placeholder.
    CHECK(ui::ListLines(shown["List1"]).empty());
    CHECK(ui::Text(shown["Frame1"]) == u"Games");
}

TEST_CASE("a right-click reads the folder again without selecting the line under the pointer")
{
    Launcher launcher;
    launcher.add({u"Castle.sms", u"Racer.gg", u"Zed.gg"});
    Shown shown(launcher);
    // The folder changes after the window is built, so only a re-read can show Added.sms and drop
    // Castle.sms.
    launcher.system.folders[Folder] = {u"Added.sms", u"Racer.gg", u"Zed.gg"};

    ui::Click(shown["List1"], ui::LinePoint(shown["List1"], 2), MK_RBUTTON);
    CHECK(ui::ListLines(shown["List1"]) == Lines{u"Added", u"Racer", u"Zed"});
    CHECK(SendMessageW(shown["List1"], LB_GETCURSEL, 0, 0) == LB_ERR);
    CHECK(ui::Text(shown["Frame1"]) == u"Games [3]");
    // Still the game selected before.
    CHECK(shown.form.statusPanel(u"Filename") == u"Castle.sms");

    // The middle button does not re-read: "list" appears twice, once when the window was built and
    // once for the right-click.
    ui::Click(shown["List1"], ui::LinePoint(shown["List1"], 1), MK_MBUTTON);
    CHECK(launcher.journal.of(u"list").size() == 2);
    ui::Click(shown["List1"], ui::LinePoint(shown["List1"], 2));
    CHECK(shown.form.statusPanel(u"Filename") == u"Zed.gg");
}

TEST_CASE("the arrow keys move the selection and the status bar follows")
{
    Launcher launcher;
    launcher.add({u"Castle.sms", u"Racer.gg", u"Zed.gg"});
    Shown shown(launcher);
    // Keys go to the main window while the list has the focus, which it takes when shown.
    ui::Key(shown.window(), VK_DOWN);
    CHECK(shown.form.statusPanel(u"Filename") == u"Racer.gg");
    CHECK(shown.form.statusPanel(u"CGB") == u"GG");
    ui::Key(shown.window(), VK_END);
    CHECK(shown.form.statusPanel(u"Filename") == u"Zed.gg");
    ui::Key(shown.window(), VK_UP);
    CHECK(shown.form.statusPanel(u"Filename") == u"Racer.gg");
}

TEST_CASE("typing finds a game by its letters, case and accents aside")
{
    Launcher launcher;
    launcher.add(
        {u"Castle Quest.sms", u"\u00C9clair.sms", u"Game 2.sms", u"Racer.gg", u"Rally.gg"});
    Shown shown(launcher);
    // Letters typed with no pause narrow the search.
    ui::Type(shown.window(), u"ral");
    CHECK(shown.form.statusPanel(u"Filename") == u"Rally.gg");
    // After a pause, a new search: a letter without its accent finds the name that has it.
    Sleep(1500);
    ui::Type(shown.window(), u"E");
    CHECK(shown.form.statusPanel(u"Filename") == u"\u00C9clair.sms");
    // The same letter again and again goes from one name that starts with it to the next.
    Sleep(1500);
    // From Éclair, the first "r" goes to Racer and the second to Rally, the next name starting
    // with "r".
    ui::Type(shown.window(), u"rr");
    CHECK(shown.form.statusPanel(u"Filename") == u"Rally.gg");
    // Letters that start no name leave the selection where it was, though the last alone would.
    Sleep(1500);
    // "q" starts no name, since "Castle Quest" starts with "C", so "qr" finds nothing and the
    // selection stays put. "r" on its own would have moved it to Racer.
    ui::Type(shown.window(), u"qr");
    CHECK(shown.form.statusPanel(u"Filename") == u"Rally.gg");
}

TEST_CASE("the list shows the lines in the core's order, unsorted by the control")
{
    Launcher launcher;
    // A sorting list box would put "game 10" before "Game 2".
    launcher.add({u"game 10.sms", u"Game 2.sms", u"GAME 1.gg", u"Castle.sms", u"Castle.gg"});
    Shown shown(launcher);
    // The control must not sort: the order comes from the core, which compares numbers within
    // names and ignores case.
    CHECK((GetWindowLongW(shown["List1"], GWL_STYLE) & LBS_SORT) == 0);
    CHECK(ui::ListLines(shown["List1"]) ==
          Lines{u"Castle", u"Castle", u"GAME 1", u"Game 2", u"game 10"});
    ui::Click(shown["List1"], ui::LinePoint(shown["List1"], 1));
    CHECK(shown.form.statusPanel(u"Filename") == u"Castle.sms");
}

TEST_CASE("a name longer than the column is cut in the list and whole in the status bar")
{
    Launcher launcher;
    const std::u16string name =
        u"The Very Long Name Of A Game That Goes On And On (Europe) (Rev 1).sms";
    launcher.add({name});
    Shown shown(launcher);
    const Lines lines = ui::ListLines(shown["List1"]);
    REQUIRE(lines.size() == 1);
    // The list line loses both the end of the name and the extension. The status panel gets the
    // file name unchanged.
    CHECK(lines[0] == u"The Very Long Name Of A Game That Goes On And");
    CHECK(shown.form.statusPanel(u"Filename") == name);
}

TEST_CASE("the right and middle buttons on Play show the command in a plain message box")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    Shown shown(launcher);

    // Both buttons must behave the same, so each gets its own catcher and its own checks.
    for (const UINT button : {UINT(MK_RBUTTON), UINT(MK_MBUTTON)})
    {
        ui::MessageBoxCatcher boxes;
        ui::Press(shown["Command2"], button);
        shown.pump();
        REQUIRE(boxes.seen().size() == 1);
        const auto &box = boxes.seen().front();
        // The command shown is the default one with the path and the options, exactly as it would
        // be started.
        CHECK(box.text == u"ZELVO C:\\GAMES\\Castle.sms -joy");
        CHECK(box.title == u"Reravodidaroz");
        CHECK(box.buttons == Lines{u"OK"});
        // A plain box: one OK button and no icon, owned by the main window so it stays in front of
        // it.
        CHECK_FALSE(box.icon);
        CHECK(box.owner == shown.window());
    }
    // Saved each time; nothing started.
    CHECK(launcher.journal.of(u"write").size() == 2);
    CHECK(launcher.journal.of(u"start").empty());
}

TEST_CASE("the keyboard never plays")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    Shown shown(launcher);
    // Cleared so that any save or start caused by these keys would show as a journal entry.
    launcher.journal.clear();
    // Enter in the list comes first; then the focus moves to Play for Space and Enter.
    ui::Key(shown.window(), VK_RETURN);  // in the list
    SetFocus(shown["Command2"]);
    ui::Key(shown.window(), VK_SPACE);
    ui::Key(shown.window(), VK_RETURN);
    // Nothing saved, nothing started: the keys reached no Play at all.
    CHECK(launcher.journal.entries().empty());
}

TEST_CASE("a press on Play acts at once and leaves the button up, press after press")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    Shown shown(launcher);
    // Each click is a separate press. Both must start, with no extra pump between them.
    ui::Click(shown["Command2"], {5, 5});
    ui::Click(shown["Command2"], {5, 5});
    shown.pump();
    CHECK(launcher.journal.of(u"start").size() == 2);
    CHECK(IsWindowVisible(shown.window()));
    // Not left pressed down by the press it acted on.
    CHECK((SendMessageW(shown["Command2"], BM_GETSTATE, 0, 0) & BST_PUSHED) == 0);
}

TEST_CASE("the other command is started instead when checked")
{
    Launcher launcher;
    launcher.add({u"Racer.gg"});
    Shown shown(launcher);
    // The first click checks a box that starts unchecked when nothing is stored.
    ui::Click(shown["AltCmdCheck"], {3, 3});
    CHECK(SendMessageW(shown["AltCmdCheck"], BM_GETCHECK, 0, 0) == BST_CHECKED);
    // Set straight on the control; the save below shows that Play reads the control's current
    // text.
    SetWindowTextW(shown["OptionsText"], L"-fullscreen -joy");
    ui::Click(shown["Command2"], {5, 5});
    // With nothing stored for it, the other command keeps the text the window gave it, and the
    // save quotes all three values.
    CHECK(launcher.journal.of(u"write") ==
          Lines{u"Options AltCmdCheck=\"1\" AltCmdText=\"Joywedge Zelvo /a\" "
                u"OptionsText=\"-fullscreen -joy\""});
    CHECK(launcher.journal.of(u"start") ==
          Lines{started(u"Joywedge Zelvo /a C:\\GAMES\\Racer.gg -fullscreen -joy")});
}

TEST_CASE("a stored 2 greys the check box, which turns two-state at the first click")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    launcher.system.stored = {{u"AltCmdCheck", u"2"}, {u"AltCmdText", u"Other"}};
    Shown shown(launcher);
    HWND box = shown["AltCmdCheck"];
    // A stored "2" shows as the grey, indeterminate state.
    CHECK(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_INDETERMINATE);

    // Read back from the control as it is, and written back so.
    ui::MessageBoxCatcher boxes;
    ui::Press(shown["Command2"], MK_RBUTTON);
    shown.pump();
    CHECK(boxes.texts().size() == 1);
    // The save reads the state from the control, so the indeterminate state is written back as
    // "2".
    CHECK(launcher.system.stored[u"AltCmdCheck"] == u"2");

    std::vector<LRESULT> states;
    for (int i = 0; i < 3; ++i)
    {
        ui::Click(box, {3, 3});
        states.push_back(SendMessageW(box, BM_GETCHECK, 0, 0));
    }
    // After the first click the box cycles through checked and unchecked only; the grey state
    // never comes back.
    CHECK(states == std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED});
}

TEST_CASE("values longer than an edit control's own limit survive the text boxes")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    // Longer than an edit control takes by default (32,767 characters).
    const std::u16string command = u"Joywedge " + std::u16string(40000, u'c');
    const std::u16string options(100000, u'o');
    launcher.system.stored = {{u"AltCmdText", command}, {u"OptionsText", options}};
    Shown shown(launcher);
    CHECK(ui::Text(shown["AltCmdText"]) == command);
    CHECK(ui::Text(shown["OptionsText"]) == options);
    ui::MessageBoxCatcher boxes;
    ui::Press(shown["Command2"], MK_RBUTTON);
    shown.pump();
    // The values round-trip through the controls and the save unchanged.
    CHECK(launcher.system.stored[u"AltCmdText"] == command);
    CHECK(launcher.system.stored[u"OptionsText"] == options);
}

TEST_CASE("the window: fixed, centred, the controls where the table puts them")
{
    Launcher launcher;
    Shown shown(launcher);
    const UINT dpi = DpiOf(shown.window());
    // The table's pixels are at 96 DPI; at another the twips say where.
    auto px = [dpi](int twips, int at96)
    {
        if (dpi == 96)
            CHECK(MulDiv(twips, 96, 1440) == at96);
        return MulDiv(twips, int(dpi), 1440);
    };

    const LONG style = GetWindowLongW(shown.window(), GWL_STYLE);
    CHECK((style & WS_SYSMENU) != 0);
    // No minimise or maximise box and no sizing frame: the window has one fixed size.
    CHECK((style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0);
    CHECK((GetWindowLongW(shown.window(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0);
    CHECK(GetWindow(shown.window(), GW_OWNER) == nullptr);
    CHECK(GetClassLongPtrW(shown.window(), GCLP_HICON) != 0);

    RECT client = {};
    GetClientRect(shown.window(), &client);
    CHECK(client.right == px(MainWindowLayout.clientWidth, MainWindowLayout.clientWidthPx));
    CHECK(client.bottom == px(MainWindowLayout.clientHeight, MainWindowLayout.clientHeightPx));
    RECT frame = {};
    GetWindowRect(shown.window(), &frame);
    const RECT area = WorkAreaOf(shown.window());
    // Centred on the work area to within a pixel, which allows for integer halving of odd sizes.
    CHECK(std::abs((frame.left + frame.right) / 2 - (area.left + area.right) / 2) <= 1);
    CHECK(std::abs((frame.top + frame.bottom) / 2 - (area.top + area.bottom) / 2) <= 1);

    for (const LayoutRow &row : MainWindowControls)
    {
        INFO(row.name);
        RECT place = {};
        GetWindowRect(shown[row.name], &place);
        // Converts the screen rectangle's two corners into the main window's client coordinates.
        MapWindowPoints(nullptr, shown.window(), reinterpret_cast<POINT *>(&place), 2);
        CHECK(place.left == px(row.left, row.leftPx));
        CHECK(place.top == px(row.top, row.topPx));
        // The edges are checked as rounded position plus rounded size, each converted separately.
        CHECK(place.right == px(row.left, row.leftPx) + px(row.width, row.widthPx));
        CHECK(place.bottom == px(row.top, row.topPx) + px(row.height, row.heightPx));
        if (!row.text.empty())
            CHECK(ui::Text(shown[row.name]) == row.text);
        LOGFONTW font = {};
        GetObjectW(HFONT(SendMessageW(shown[row.name], WM_GETFONT, 0, 0)), sizeof font, &font);
        // The font's height is its point size scaled to the DPI and rounded. For example, 8 points
        // at 96 DPI is 10.67 plus 0.5, which becomes 11.
        CHECK(std::abs(font.lfHeight) == int(row.points * dpi / 72 + 0.5));
        CHECK((font.lfWeight >= FW_BOLD) == row.bold);
    }

    // The status bar: at the bottom, its system panel the last 502 twips.
    RECT bar = {};
    GetWindowRect(shown["StatusBar1"], &bar);
    MapWindowPoints(nullptr, shown.window(), reinterpret_cast<POINT *>(&bar), 2);
    CHECK(bar.bottom == client.bottom);
    // Its drawing area at least the table's height; the common control adds its borders and
    // margins as its version decides (wine 8's bar is 20 pixels at 96 DPI, wine 10's 26), and no
    // more than a line of its font.
    RECT part = {};
    // SB_GETRECT with 0 gives the drawing rectangle of the first part.
    CHECK(SendMessageW(shown["StatusBar1"], SB_GETRECT, 0, reinterpret_cast<LPARAM>(&part)));
    CHECK(part.bottom - part.top >= px(StatusBarHeight, StatusBarHeightPx));
    TEXTMETRICW line = {};
    {
        HDC dc = GetDC(shown["StatusBar1"]);
        SelectObject(dc, HFONT(SendMessageW(shown["StatusBar1"], WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &line);
        ReleaseDC(shown["StatusBar1"], dc);
    }
    // The upper bound allows the table's height plus at most one line of the bar's font.
    CHECK(bar.bottom - bar.top <= px(StatusBarHeight, StatusBarHeightPx) + line.tmHeight);
    int edges[2] = {};
    // SB_GETPARTS returns the number of parts and their right edges. The last part's edge of -1
    // means it reaches the bar's right border.
    CHECK(SendMessageW(shown["StatusBar1"], SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)) == 2);
    CHECK(edges[0] == client.right - px(SystemPanelWidth, SystemPanelWidthPx));
    CHECK(edges[1] == -1);
}

TEST_CASE("fonts: the list's fixed-pitch, the buttons' bold")
{
    Launcher launcher;
    Shown shown(launcher);
    // Selects the control's own font into its device context, reads the metrics and puts back the
    // previous font before releasing the context.
    auto metricsOf = [](HWND control)
    {
        HDC dc = GetDC(control);
        HGDIOBJ previous = SelectObject(dc, HFONT(SendMessageW(control, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        return metrics;
    };
    const UINT dpi = DpiOf(shown.window());
    const TEXTMETRICW list = metricsOf(shown["List1"]);
    // Set means variable pitch.
    CHECK((list.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0);
    // Height minus internal leading is the em height, compared with 9.6 points at this DPI to
    // within 2 pixels. At 96 DPI, 9.6 × 96 / 72 is 12.8, which rounds to 13.
    CHECK(std::abs(int(list.tmHeight - list.tmInternalLeading) - int(9.6 * dpi / 72 + 0.5)) <= 2);
    // Drawn bold where asked, as the face the system chose draws it.
    CHECK(metricsOf(shown["Command2"]).tmWeight >= FW_BOLD);
    CHECK(metricsOf(shown["AltCmdCheck"]).tmWeight < FW_BOLD);
}

TEST_CASE("the list draws Polish, Greek and Cyrillic names at every DPI")
{
    Launcher launcher;
    Shown shown(launcher);
    HWND list = shown["List1"];
    const UINT systemDpi = DpiOf(shown.window());
    for (const UINT dpi : {96u, 120u, 144u, 192u})
    {
        INFO(dpi);
        RECT frame = {};
        GetWindowRect(shown.window(), &frame);
        // Passes the current frame as the suggested rectangle, so the window lays itself out again
        // at this DPI without moving.
        SendMessageW(shown.window(), DpiChangedMessage, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&frame));
        HDC dc = GetDC(list);
        HGDIOBJ previous = SelectObject(dc, HFONT(SendMessageW(list, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc, &metrics);
        // TrueType, of fixed pitch (the bit is named the wrong way round), the size asked for.
        CHECK((metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0);
        CHECK((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0);
        // MulDiv(96, dpi, 720) is 9.6 points at this DPI: 16 pixels at 120 DPI, or 25.6 rounded to
        // 26 at 192.
        CHECK(std::abs(int(metrics.tmHeight - metrics.tmInternalLeading) -
                       MulDiv(96, int(dpi), 720)) <= 2);
        for (const std::wstring_view sample :
             {std::wstring_view(L"\u0141\u00F3d\u017A"),
              std::wstring_view(L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"),
              std::wstring_view(L"\u0422\u0435\u0442\u0440\u0438\u0441")})
        {
            INFO(test_support::Printable(Utf16Of(sample)));
            std::vector<WORD> glyphs(sample.size());
            // GGI_MARK_NONEXISTING_GLYPHS turns a letter the font lacks into 0xFFFF, so a count of
            // zero means every letter has a glyph.
            REQUIRE(GetGlyphIndicesW(dc, sample.data(), int(sample.size()), glyphs.data(),
                                     GGI_MARK_NONEXISTING_GLYPHS) == DWORD(sample.size()));
            CHECK(std::count(glyphs.begin(), glyphs.end(), WORD(0xFFFF)) == 0);
        }
        SelectObject(dc, previous);
        ReleaseDC(list, dc);
    }
    RECT frame = {};
    GetWindowRect(shown.window(), &frame);
    // Puts the window back at the DPI it was shown at, after the last step left it at 192.
    SendMessageW(shown.window(), DpiChangedMessage, MAKEWPARAM(systemDpi, systemDpi),
                 reinterpret_cast<LPARAM>(&frame));
}

TEST_CASE("a name with a line break or a control character stays on its line, and plays")
{
    Launcher launcher;
    // Legal in Windows file names, unlike the C0 controls.
    const std::u16string_view names[] = {u"Two\u2028Lines.sms", u"Next\u0085Line.gg",
                                         u"Para\u2029Graph.sms"};
    for (const std::u16string_view name : names)
        launcher.add({name});
    Shown shown(launcher);
    const Lines lines = ui::ListLines(shown["List1"]);
    REQUIRE(lines.size() == 3);
    for (std::size_t line = 0; line < lines.size(); ++line)
    {
        INFO(line);
        CHECK(lines[line].find_first_of(u"\u2028\u2029\u0085") == std::u16string::npos);
        // Each separator is shown as U+FFFD, both in the list line and in the status panel.
        CHECK(lines[line].find(u'\uFFFD') != std::u16string::npos);
        ui::Click(shown["List1"], ui::LinePoint(shown["List1"], int(line)));
        const std::u16string status = shown.form.statusPanel(u"Filename");
        CHECK(status.find_first_of(u"\u2028\u2029\u0085") == std::u16string::npos);
        CHECK(status.find(u'\uFFFD') != std::u16string::npos);
    }
    // Play hands over the exact name of the line clicked last.
    launcher.journal.clear();
    ui::Click(shown["Command2"], {5, 5});
    const Lines starts = launcher.journal.of(u"start");
    REQUIRE(starts.size() == 1);
    // Which name ends on the last line depends on the core's order, so any one of the three is
    // accepted, provided it is the exact original name.
    CHECK(std::any_of(
        std::begin(names), std::end(names),
        [&](std::u16string_view name)
        { return starts[0] == started(u"ZELVO C:\\GAMES\\" + std::u16string(name) + u" -joy"); }));
}

TEST_CASE("Tab goes the launcher's order, and no button is the default")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    Shown shown(launcher);
    std::vector<HWND> visited = {GetFocus()};
    // Six Tabs should go around the six controls that take the focus and come back to the list.
    for (int i = 0; i < 6; ++i)
    {
        ui::Key(shown.window(), VK_TAB);
        visited.push_back(GetFocus());
    }
    const std::vector<HWND> expected = {
        shown["List1"],    shown["Command2"],    shown["AltCmdCheck"], shown["AltCmdText"],
        shown["Command1"], shown["OptionsText"], shown["List1"]};
    CHECK(visited == expected);
    CHECK((GetWindowLongW(shown["Command1"], GWL_STYLE) & BS_DEFPUSHBUTTON) == 0);
    // DM_GETDEFID returns zero when there is no default push button.
    CHECK(SendMessageW(shown.window(), DM_GETDEFID, 0, 0) == 0);
}

namespace
{

// What the window tells a screen reader of the focus: the control, and which of its items.
struct FocusNews
{
    HWND control;
    // The child id from the event: 0 is the control itself, and a positive value is a 1-based list
    // line.
    LONG item;
};
// Global because a WinEvent callback gets no pointer of its own to write to.
std::vector<FocusNews> focusNews;

void CALLBACK recordFocusNews(HWINEVENTHOOK, DWORD, HWND control, LONG object, LONG item, DWORD,
                              DWORD)
{
    // Only events for the client object are kept; events for other objects of the same window are
    // ignored.
    if (object == OBJID_CLIENT)
        focusNews.push_back({control, item});
}

}  // namespace

TEST_CASE("a screen reader is told the current game whenever the list gets the focus")
{
    Launcher launcher;
    launcher.add({u"Castle Quest.sms", u"Racer.gg", u"Zed.gg"});
    focusNews.clear();
    // Hooked before the window is built, so the focus the list takes when shown is recorded.
    // Out-of-context events arrive through the message loop, which is why spoken() pumps first.
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &recordFocusNews,
                        GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    REQUIRE(hook);
    Shown shown(launcher);
    HWND list = shown["List1"];
    // The line a screen reader speaks for the last news of the focus, asked of the list as a
    // screen reader asks it, where that news is of a line of the list.
    const auto spoken = [&]() -> std::u16string
    {
        shown.pump();
        if (focusNews.empty())
            return u"(nothing)";
        const auto news = focusNews.rbegin();
        if (news->control != list)
            return u"(another control)";
        // An item of zero means the event named the list itself rather than a line.
        if (news->item <= 0)
            return u"(the list, no line)";
        IAccessible *face = nullptr;
        if (FAILED(AccessibleObjectFromWindow(list, DWORD(OBJID_CLIENT), IID_IAccessible,
                                              reinterpret_cast<void **>(&face))))
            return u"(no accessible object)";
        VARIANT child;
        VariantInit(&child);
        // Asks for the name of the child whose id the event gave, which is the line's index plus
        // one.
        child.vt = VT_I4;
        child.lVal = news->item;
        BSTR name = nullptr;
        std::u16string heard = u"(no name)";
        if (SUCCEEDED(face->get_accName(child, &name)) && name)
            heard = Utf16Of(name);
        // Wine's accessibility proxy names no list items; Windows' names each by its
        // text, as the list holds it.
        else if (ui::RunningUnderWine())
            heard = ui::ListLines(list).at(std::size_t(news->item - 1));
        // SysFreeString does nothing with a null BSTR, so this is right on both paths.
        SysFreeString(name);
        face->Release();
        return heard;
    };

    CHECK(spoken() == ui::ListLines(list).front());
    ui::Key(shown.window(), VK_DOWN);
    ui::Key(shown.window(), VK_TAB);
    CHECK(GetFocus() != list);
    focusNews.clear();
    // Five more Tabs complete the cycle of six and bring the focus back to the list.
    for (int i = 0; i < 5; ++i)
        ui::Key(shown.window(), VK_TAB);
    REQUIRE(GetFocus() == list);
    CHECK(spoken() == ui::ListLines(list)[1]);
    UnhookWinEvent(hook);
}

namespace
{

int LineCellOf(HWND control, HFONT font)
{
    // The cell height of font as drawn in control's device context, leading included. The previous
    // font is put back afterwards.
    HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return int(metrics.tmHeight);
}

// The height inside the control's frame, where text can be drawn.
int ClientHeightOf(HWND control)
{
    RECT client = {};
    GetClientRect(control, &client);
    return int(client.bottom - client.top);
}

}  // namespace

TEST_CASE("a box that shows a line of text holds its font's whole line, growing only for it")
{
    Launcher launcher;
    Shown shown(launcher);
    for (const char *name : {"OptionsText", "AltCmdText"})
    {
        CAPTURE(name);
        HWND box = shown[name];
        const HFONT own = HFONT(SendMessageW(box, WM_GETFONT, 0, 0));
        RECT place = {};
        GetWindowRect(box, &place);
        const int height = int(place.bottom - place.top);
        // As laid out, the font's cell fits inside the frame.
        CHECK(ClientHeightOf(box) >= LineCellOf(box, own));
        // With its own font, the height HeightForLine computes is the height the box was laid out
        // with.
        CHECK(HeightForLine(box, own) == height);

        // A font whose line is taller than the box leaves room for: the box needs its frame and
        // that line, and no more.
        const HFONT tall = CreateFontW(-3 * height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
        REQUIRE(tall);
        // The expected height is the frame, which is the outer height minus the client height,
        // plus the tall font's cell.
        CHECK(HeightForLine(box, tall) == height - ClientHeightOf(box) + LineCellOf(box, tall));
        DeleteObject(tall);
    }
}

namespace
{

// A control's client area as it draws itself, or a sheet drawn on: 32-bit pixels, top down.
class Sheet
{
public:
    // A negative biHeight makes the DIB top-down, so row 0 is the top. Each pixel is one 32-bit
    // word in bits_, and the sheet starts white, so anything dark is ink.
    Sheet(int width, int height) : width_(width), height_(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void **>(&bits_),
                                   nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        PatBlt(dc_, 0, 0, width, height, WHITENESS);
    }
    // The bitmap is selected out before it is deleted, because a bitmap still selected into a
    // device context is not to be deleted.
    ~Sheet()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // Copying is deleted because two sheets would then free the same DC and bitmap.
    Sheet(const Sheet &) = delete;
    Sheet &operator=(const Sheet &) = delete;

    HDC dc() const { return dc_; }
    // The first and last rows with a dark pixel where other has none; -1 where there is none.
    std::pair<int, int> inkedRows(const Sheet *other = nullptr) const
    {
        // GdiFlush lets drawing that GDI has queued reach the bits before they are read.
        GdiFlush();
        std::pair<int, int> rows = {-1, -1};
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
            {
                const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
                // Only the low byte, the blue channel of a BI_RGB pixel, is tested; below 0x80
                // counts as dark.
                const bool dark = (bits_[at] & 0xFF) < 0x80;
                // A pixel dark on other too, such as the box's own border, is not counted, so only
                // new ink is found.
                if (dark && !(other && (other->bits_[at] & 0xFF) < 0x80))
                {
                    if (rows.first < 0)
                        rows.first = y;
                    rows.second = y;
                    // One dark pixel is enough to mark the row, so the rest of the row is skipped.
                    // Ink on rows 10 to 24 gives {10, 24}.
                    break;
                }
            }
        return rows;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    // Owned by bitmap_ and valid until it is deleted.
    std::uint32_t *bits_ = nullptr;
};

}  // namespace

TEST_CASE("the text boxes draw every mark whole, as far as the machine's fonts have the letters")
{
    Launcher launcher;
    Shown shown(launcher);
    for (const char *name : {"OptionsText", "AltCmdText"})
        for (const std::wstring_view text :
             {std::wstring_view(L"\u1ED6\u1EAA"), std::wstring_view(L"\u00C5\u00C9"),
              std::wstring_view(L"gjy"), std::wstring_view(L"\u0E1B\u0E38\u0E4B")})
        {
            INFO(std::string(name));
            INFO(test_support::Printable(Utf16Of(text)));
            HWND box = shown[name];
            const HFONT font = HFONT(SendMessageW(box, WM_GETFONT, 0, 0));
            RECT client = {};
            GetClientRect(box, &client);
            // The same text on a free sheet, far from any edge.
            Sheet free(400, 200);
            const HGDIOBJ previous = SelectObject(free.dc(), font);
            std::vector<WORD> glyphs(text.size());
            GetGlyphIndicesW(free.dc(), text.data(), int(text.size()), glyphs.data(),
                             GGI_MARK_NONEXISTING_GLYPHS);
            TextOutW(free.dc(), 20, 80, text.data(), int(text.size()));
            SelectObject(free.dc(), previous);
            // A missing glyph would draw as a box of another height, so such text is skipped with
            // a note instead of failing.
            if (std::count(glyphs.begin(), glyphs.end(), WORD(0xFFFF)) != 0)
            {
                MESSAGE("left out: the box's font on this machine has not all of "
                        << test_support::Printable(Utf16Of(text)));
                continue;
            }
            const auto drawnFree = free.inkedRows();

            SetWindowTextW(box, L"");
            Sheet blank(client.right, client.bottom);
            // The empty box drawn first records its background and border, which inkedRows then
            // ignores.
            SendMessageW(box, WM_PRINTCLIENT, WPARAM(blank.dc()), PRF_CLIENT);
            SetWindowTextW(box, std::wstring(text).c_str());
            Sheet shownText(client.right, client.bottom);
            SendMessageW(box, WM_PRINTCLIENT, WPARAM(shownText.dc()), PRF_CLIENT);
            const auto drawn = shownText.inkedRows(&blank);
            CHECK(drawn.first >= 0);
            // The same ink height as on the free sheet means no row of any mark was cut off at the
            // box's top or bottom.
            CHECK(drawn.second - drawn.first == drawnFree.second - drawnFree.first);
            SetWindowTextW(box, L"");
        }
}

TEST_CASE("moved to a monitor of twice the DPI, the window lays itself out again")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    Shown shown(launcher);
    RECT before = {};
    GetWindowRect(shown.window(), &before);
    // Twice the current DPI, with the suggested frame twice as big at the same top-left corner, as
    // Windows would send it on such a move.
    const UINT dpi = DpiOf(shown.window()) * 2;
    auto px = [dpi](int twips) { return MulDiv(twips, int(dpi), 1440); };
    RECT suggested = {before.left, before.top, before.left + 2 * (before.right - before.left),
                      before.top + 2 * (before.bottom - before.top)};
    SendMessageW(shown.window(), DpiChangedMessage, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));

    RECT list = {};
    GetWindowRect(shown["List1"], &list);
    // The list's size in twips, scaled to the new DPI.
    CHECK(list.right - list.left == px(3972));
    CHECK(list.bottom - list.top == px(3312));
    RECT client = {};
    GetClientRect(shown.window(), &client);
    CHECK(client.right == px(4452));
    int edges[2] = {};
    SendMessageW(shown["StatusBar1"], SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    // The system panel is still the last 502 twips of the bar, now at the doubled DPI.
    CHECK(edges[0] == client.right - px(502));
    LOGFONTW font = {};
    GetObjectW(HFONT(SendMessageW(shown["Command2"], WM_GETFONT, 0, 0)), sizeof font, &font);
    // The button's font is 10.2 points at the new DPI. At 192 DPI, 10.2 × 192 / 72 is 27.2, which
    // rounds to 27.
    CHECK(std::abs(font.lfHeight) == int(10.2 * dpi / 72 + 0.5));
    // The text boxes hold their fonts' whole lines at this DPI too.
    for (const char *name : {"OptionsText", "AltCmdText"})
        CHECK(ClientHeightOf(shown[name]) >=
              LineCellOf(shown[name], HFONT(SendMessageW(shown[name], WM_GETFONT, 0, 0))));

    // The raster "Courier" has no size this large; the list takes a fixed-pitch face that has.
    HDC dc = GetDC(shown["List1"]);
    HGDIOBJ previous = SelectObject(dc, HFONT(SendMessageW(shown["List1"], WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(shown["List1"], dc);
    CHECK((metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0);
    // The face found is TrueType or vector, not raster, so it scales to this size.
    CHECK((metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0);
    CHECK(std::abs(int(metrics.tmHeight - metrics.tmInternalLeading) - int(9.6 * dpi / 72 + 0.5)) <=
          2);
}

TEST_CASE("100,000 games list whole, and the mouse picks a line far past 32,767")
{
    Launcher launcher;
    std::vector<std::u16string> &listed = launcher.system.folders[Folder];
    // Listed from 100000 down to 1, reversed, so only the core's sorting puts them in order.
    for (int game = 100000; game > 0; --game)
    {
        std::u16string number = DecimalText(std::size_t(game));
        // Pads to six digits, so 7 becomes "000007" and every name sorts by its number.
        number.insert(0, 6 - number.size(), u'0');
        listed.push_back(u"Game " + number + u".sms");
    }
    // Only this game gets a file entry; the others are just names in the listing.
    launcher.system.files[Folder + u"\\Game 068003.sms"];
    Shown shown(launcher);
    HWND list = shown["List1"];
    REQUIRE(SendMessageW(list, LB_GETCOUNT, 0, 0) == 100000);
    CHECK(ui::Text(shown["Frame1"]) == u"Games [100000]");

    const int line = 68002;
    // Scrolls the line into view so the click lands on it. 68002 is past both 32,767 and 65,535,
    // so it fits no 16-bit index.
    SendMessageW(list, LB_SETTOPINDEX, line - 2, 0);
    ui::Click(list, ui::LinePoint(list, line));
    CHECK(SendMessageW(list, LB_GETCURSEL, 0, 0) == line);
    // The lines are Game 000001 to Game 100000, in order.
    CHECK(shown.form.statusPanel(u"Filename") == u"Game 068003.sms");

    launcher.journal.clear();
    ui::DoubleClick(list, ui::LinePoint(list, line));
    // This path holds a space and the expected command quotes it; the paths in the other tests
    // have none and are not quoted.
    CHECK(launcher.journal.of(u"start") ==
          Lines{started(u"ZELVO \"C:\\GAMES\\Game 068003.sms\" -joy")});

    // A right-click there reads the folder again, selecting nothing.
    ui::Click(list, ui::LinePoint(list, line), MK_RBUTTON);
    CHECK(SendMessageW(list, LB_GETCOUNT, 0, 0) == 100000);
    CHECK(SendMessageW(list, LB_GETCURSEL, 0, 0) == LB_ERR);
    // The re-read clears the list's selection, but the status bar keeps the game selected before
    // it.
    CHECK(shown.form.statusPanel(u"Filename") == u"Game 068003.sms");
}

TEST_CASE("the focus comes back after a message box, and the arrow keys work at once")
{
    Launcher launcher;
    launcher.add({u"Castle.sms", u"Racer.gg", u"Zed.gg"});
    Shown shown(launcher);
    // Made foreground and pumped so that the focus is really in the list before the box takes it
    // away.
    SetForegroundWindow(shown.window());
    shown.pump();
    REQUIRE(GetFocus() == shown["List1"]);

    {
        // The catcher closes the box with Enter, as a user would. Its scope ends before the focus
        // is checked.
        ui::MessageBoxCatcher boxes(ui::MessageBoxCatcher::Close::ByEnterKey);
        ui::Press(shown["Command2"], MK_RBUTTON);
        REQUIRE(boxes.seen().size() == 1);
    }
    // Windows gives the focus back in messages of its own.
    CHECK(ui::PumpUntil(shown.window(), [&] { return GetFocus() == shown["List1"]; }));
    ui::Key(shown.window(), VK_DOWN);
    CHECK(shown.form.statusPanel(u"Filename") == u"Racer.gg");
}

TEST_CASE("the focus comes back when the window is active again")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    Shown shown(launcher);
    SetFocus(shown["AltCmdText"]);
    // Another program takes the activation, and Windows gives the window the focus itself when
    // it comes back, as it does to a window that is no dialog.
    SendMessageW(shown.window(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    SetFocus(shown.window());
    SendMessageW(shown.window(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    // The window has remembered the focused control on deactivation and put it back on activation.
    CHECK(GetFocus() == shown["AltCmdText"]);

    SetFocus(shown["List1"]);
    SendMessageW(shown.window(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    // No WM_ACTIVATE follows this time: the window's own focus alone must move to the list.
    SetFocus(shown.window());
    CHECK(GetFocus() == shown["List1"]);  // WM_SETFOCUS passes it on
}

namespace
{

// What a screen reader hears as control's name through Active Accessibility.
std::u16string heard(HWND control)
{
    // Asks for the client object's name for CHILDID_SELF, which is what a screen reader speaks for
    // the control itself.
    IAccessible *accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, DWORD(OBJID_CLIENT), IID_IAccessible,
                                          reinterpret_cast<void **>(&accessible))))
        return u"(no accessible object)";
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT got = accessible->get_accName(self, &name);
    // The length comes from SysStringLen, so the whole BSTR is kept. A failure or a null name
    // gives "(none)".
    std::u16string text =
        SUCCEEDED(got) && name
            ? std::u16string(reinterpret_cast<const char16_t *>(name), SysStringLen(name))
            : u"(none)";
    SysFreeString(name);
    accessible->Release();
    return text;
}

}  // namespace

TEST_CASE("screen readers hear every control that takes the focus by a name of the core's table")
{
    Launcher launcher;
    launcher.add({u"Castle.sms", u"Racer.gg"});
    // The recorder is built in place before the window, so it catches names given during creation.
    // It is reset once its record is copied, which stops recording before the checks.
    std::optional<ui::SpokenTexts> spoken(std::in_place);
    {
        Shown shown(launcher);
        const std::vector<ui::SpokenTexts::Given> given = spoken->all();
        spoken.reset();
        // The last naming wins, since the list is named again when the count comes in: first
        // "Games", then "Games [2]".
        auto lastNaming = [&](HWND control)
        {
            const ui::SpokenTexts::Given *found = nullptr;
            for (const ui::SpokenTexts::Given &one : given)
                if (one.control == control && one.what == Spoken::Name)
                    found = &one;
            return found;
        };
        const struct
        {
            const char *control;
            std::u16string_view name;
        } expected[] = {
            // The list by its frame's caption, which has followed the count in.
            {"List1", u"Games [2]"},
            {"OptionsText", u"Emulator options"},
            {"AltCmdText", u"Other command"},
            {"Command1", u"About"},
        };
        // Stays true only if every naming was accepted; otherwise the message below says what was
        // not proven.
        bool annotated = true;
        for (const auto &row : expected)
        {
            INFO(std::string(row.control));
            const ui::SpokenTexts::Given *naming = lastNaming(shown[row.control]);
            REQUIRE(naming);
            CHECK(naming->text == row.name);
            // Windows takes the name; wine 8 has no annotation service to take it.
            CHECK((naming->result == S_OK ||
                   (ui::RunningUnderWine() && naming->result == E_NOTIMPL)));
            if (naming->result == S_OK)
                CHECK(heard(shown[row.control]) == row.name);
            // A single E_NOTIMPL is enough to clear it.
            annotated = annotated && naming->result == S_OK;
        }
        if (!annotated)
            MESSAGE(
                "the annotation service answered E_NOTIMPL: what a screen reader hears is "
                "not proven here, only the names given");
        // Before the count came in, the list was named by the caption the frame started with.
        REQUIRE(!given.empty());
        CHECK(given.front().control == shown["List1"]);
        CHECK(given.front().text == u"Games");
        // Play and "Use other:" are heard by their own text.
        CHECK_FALSE(lastNaming(shown["Command2"]));
        CHECK_FALSE(lastNaming(shown["AltCmdCheck"]));
        // Play, which Enter and Space leave alone, says that a press acts on it; nothing else
        // is described.
        for (const ui::SpokenTexts::Given &one : given)
            if (one.what == Spoken::Description)
            {
                CHECK(one.control == shown["Command2"]);
                CHECK(one.text == u"Acts on a mouse button press, not on Enter or Space");
            }
        // Exactly one description is given in all, and the loop above shows it is Play's.
        CHECK(std::count_if(given.begin(), given.end(),
                            [](const auto &one) { return one.what == Spoken::Description; }) == 1);
    }
}
