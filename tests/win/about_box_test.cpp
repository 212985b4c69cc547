// The Win32 About box, opened from the main window's "?" as a user opens it, on the fake system.
// What each button does is the core's, tested there; these check the box as Windows shows it:
// modal and owned, its controls where the table puts them, its keys, its close box, the focus it
// leaves behind, and what the fake was then asked to open.
#include "win32/about_box.h"

#include <windows.h>

#include <commctrl.h>

#include "about/about_box.h"
#include "app_info.h"
#include "platform/win_text.h"
#include "support/doctest_text.h"
#include "support/fake_system.h"
#include "tables/window_layouts.h"
#include "text/utf16.h"
#include "win/ui_driver.h"
#include "win32/dpi.h"
#include "win32/main_window.h"
#include "win32/window.h"

using platform::Utf16Of;
using platform::Wide;
using Lines = std::vector<std::u16string>;

namespace
{

// The maker's addresses as the build was given them.
const std::u16string Homepage(MakerHomepage);
// The link Send e-mail must open, with the subject added as a query. The keyboard test looks for
// it in the journal.
const std::u16string MailLink =
    u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program";

// The folder the main window is given. openedFor and the Doc message both include it, so those
// expected texts follow it.
const std::u16string Folder = u"C:\\GAMES";

// Builds one main window on a fresh fake system, shown and in the foreground. Members are made in
// declaration order: the journal before the fake that records into it, and the folder entry before
// the window that lists it.
struct Opened
{
    Journal journal;
    FakeSystem system{journal};
    // The folder is there, empty, before the window lists it.
    const bool folderThere = (system.folders[Folder], true);
    MainWindow form{system, Folder};

    Opened()
    {
        form.show(SW_SHOWNORMAL);
        // As when the user clicks it: the program a test started before may hold the foreground.
        SetForegroundWindow(form.window());
        // Lets the window handle its queued messages, so it is fully shown before any click.
        ui::Pump(form.window());
    }

    // Clicks "?" and returns once the box has closed again.
    void openAbout()
    {
        // Clearing first leaves in the journal only what the box caused, not what showing the
        // window did.
        journal.clear();
        // The point (5, 5) lies inside the "?" button, which the table makes 25 pixels square at
        // 96 DPI.
        ui::Click(form.controlNamed("Command1"), {5, 5});
    }
};

// What the desktop was asked to open, for the box.
std::u16string openedFor(std::u16string_view target, HWND box)
{
    // Gives the journal's text for an open request. For the homepage and a box handle of 1234 it
    // is the homepage followed by " in C:\GAMES for window 1234".
    return std::u16string(target) + u" in " + Folder + u" for window " +
           DecimalText(reinterpret_cast<std::uintptr_t>(box));
}

// A control of the open box by the name the outside world knows it by.
HWND control(HWND box, std::string_view name)
{
    // Finds the name in about_box::Controls and asks the box for the child whose id belongs to
    // that row's role. A name missing from the table gives nullptr.
    for (const ControlRow &row : about_box::Controls)
        if (row.name == name)
            return GetDlgItem(box, ControlIdOf(row.role));
    return nullptr;
}

void postKey(WORD key)
{
    // The keys are posted, not sent, so they pass through the box's message loop, where Tab, Enter
    // and Escape are handled. A sent message would go straight to the control's procedure.
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    // The key-up lParam sets bit 30 (the key was down) and bit 31 (the key is being released),
    // beside a repeat count of 1.
    PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

}  // namespace

TEST_CASE("\"?\" opens the box modally over the main window, each time anew")
{
    Opened opened;
    struct Seen
    {
        std::u16string caption, version, maker;
        // What a screen reader is given to say of the box as it opens, beside its name.
        std::u16string described;
        bool ownerDisabled = false;
        HWND owner = nullptr;
        LONG style = 0, exStyle = 0;
        std::vector<std::u16string> focusOrder;
        POINT centreOffset = {};
        RECT client = {};
        bool picture = false;
        std::vector<RECT> places;
    };
    std::vector<Seen> seen;
    // The box is opened twice and both records face the same checks, so the second opening must
    // build the box afresh, exactly as the first did.
    for (int opening = 0; opening < 2; ++opening)
    {
        const ui::SpokenTexts spoken;
        // Each step runs once on the open box, in order. The first step records the box as it
        // opened, the next three record the focus after each Tab, and the last records the focus
        // and clicks Ok.
        ui::AboutBoxScript script(
            {[&](HWND box)
             {
                 Seen record;
                 if (const auto *given = spoken.last(box, Spoken::Description))
                     record.described = given->text;
                 record.caption = ui::Text(box);
                 record.version = ui::Text(control(box, "Label1"));
                 record.maker = ui::Text(control(box, "Label2"));
                 record.owner = GetWindow(box, GW_OWNER);
                 // A modal box disables its owner while it is open. The check after closing shows
                 // the owner enabled again.
                 record.ownerDisabled = !IsWindowEnabled(record.owner);
                 record.style = GetWindowLongW(box, GWL_STYLE);
                 record.exStyle = GetWindowLongW(box, GWL_EXSTYLE);
                 GetClientRect(box, &record.client);
                 RECT boxRect = {}, ownerRect = {};
                 GetWindowRect(box, &boxRect);
                 GetWindowRect(record.owner, &ownerRect);
                 // Half of the summed edges' difference is the distance between centres. A box 201
                 // wide over an owner from 100 to 400 spans 149 to 350, and (149 + 350 - 100 -
                 // 400) / 2 truncates to 0.
                 record.centreOffset = {
                     (boxRect.left + boxRect.right - ownerRect.left - ownerRect.right) / 2,
                     (boxRect.top + boxRect.bottom - ownerRect.top - ownerRect.bottom) / 2};
                 BUTTON_IMAGELIST picture = {};
                 SendMessageW(control(box, "Command3"), BCM_GETIMAGELIST, 0,
                              reinterpret_cast<LPARAM>(&picture));
                 // Command3 must carry exactly one image, placed above its text.
                 record.picture = picture.himl && ImageList_GetImageCount(picture.himl) == 1 &&
                                  picture.uAlign == BUTTON_IMAGELIST_ALIGN_TOP;
                 for (const LayoutRow &row : AboutBoxControls)
                 {
                     RECT place = {};
                     GetWindowRect(control(box, row.name), &place);
                     // GetWindowRect gives screen coordinates. Mapping both corners to the box
                     // converts them into the client coordinates the table uses.
                     MapWindowPoints(nullptr, box, reinterpret_cast<POINT *>(&place), 2);
                     record.places.push_back(place);
                 }
                 record.focusOrder.push_back(ui::Text(GetFocus()));
                 seen.push_back(record);
                 // The Tab is only posted here, so the next step sees where the box has moved the
                 // focus.
                 postKey(VK_TAB);
             },
             [&](HWND)
             {
                 seen.back().focusOrder.push_back(ui::Text(GetFocus()));
                 postKey(VK_TAB);
             },
             [&](HWND)
             {
                 seen.back().focusOrder.push_back(ui::Text(GetFocus()));
                 postKey(VK_TAB);
             },
             [&](HWND)
             {
                 seen.back().focusOrder.push_back(ui::Text(GetFocus()));
                 postKey(VK_TAB);
             },
             [&](HWND box)
             {
                 seen.back().focusOrder.push_back(ui::Text(GetFocus()));
                 // Clicking Ok ends the box, and that lets openAbout return.
                 SendMessageW(control(box, "Command1"), BM_CLICK, 0, 0);
             }});
        opened.openAbout();
        // All five steps ran, and the script never had to close the box itself.
        CHECK(script.ran() == 5);
        CHECK_FALSE(script.forcedClose());
        CHECK_FALSE(ui::FindAboutBox());
        CHECK(IsWindowEnabled(opened.form.window()));
    }

    REQUIRE(seen.size() == 2);
    // The box is laid out for the window's DPI, so positions are compared in pixels worked out for
    // that DPI.
    const UINT dpi = DpiOf(opened.form.window());
    // The table's pixels are at 96 DPI; at another the twips say where.
    auto px = [dpi](int twips, int at96)
    {
        // At 96 DPI the table's pixel column must also agree with its twips, which keeps the two
        // columns in step.
        if (dpi == 96)
            CHECK(MulDiv(twips, 96, 1440) == at96);
        // MulDiv rounds to the nearest pixel. 3012 twips at 96 DPI is 200.8, so 201, the table's
        // clientWidthPx; at 144 DPI it is 301.
        return MulDiv(twips, int(dpi), 1440);
    };
    for (const Seen &record : seen)
    {
        CHECK(record.caption == AboutBoxLayout.caption);
        CHECK(record.version == u"Reravodidaroz v1.0.0");
        // A screen reader is given the version line to describe the box.
        CHECK(record.described == record.version);
        CHECK(record.maker == MakerLine);
        CHECK(record.owner == opened.form.window());
        CHECK(record.ownerDisabled);
        CHECK((record.exStyle & WS_EX_TOOLWINDOW) != 0);
        // The box has a tool-window frame and no minimize, maximize or sizing border. It keeps the
        // system menu, so the close box shows.
        CHECK((record.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0);
        CHECK((record.style & WS_SYSMENU) != 0);
        CHECK(record.client.right == px(AboutBoxLayout.clientWidth, AboutBoxLayout.clientWidthPx));
        CHECK(record.client.bottom ==
              px(AboutBoxLayout.clientHeight, AboutBoxLayout.clientHeightPx));
        REQUIRE(record.places.size() == std::size(AboutBoxControls));
        for (std::size_t k = 0; k < record.places.size(); ++k)
        {
            const LayoutRow &row = AboutBoxControls[k];
            INFO(row.name);
            CHECK(record.places[k].left == px(row.left, row.leftPx));
            CHECK(record.places[k].top == px(row.top, row.topPx));
            // The right edge is the rounded left plus the rounded width. For Command3 at 96 DPI
            // that is 48 + 105 = 153.
            CHECK(record.places[k].right == px(row.left, row.leftPx) + px(row.width, row.widthPx));
            CHECK(record.places[k].bottom == px(row.top, row.topPx) + px(row.height, row.heightPx));
        }
        // A pixel's leeway allows for the halving, which truncates when a width difference is odd.
        CHECK(std::abs(record.centreOffset.x) <= 1);
        CHECK(std::abs(record.centreOffset.y) <= 1);
        CHECK(record.picture);
        // Tab moves from the homepage button to Ok, Doc and Send e-mail, then wraps back to the
        // homepage button.
        CHECK(record.focusOrder ==
              Lines{u"dudavav homepage", u"Ok", u"Doc", u"Send e-mail", u"dudavav homepage"});
    }
    // Nothing was opened by looking.
    CHECK(opened.journal.of(u"open").empty());
}

// What each button opens is the core's, tested there; here, that a click reaches it and what it
// says comes in a message box.
TEST_CASE("a clicked button acts through the core: Doc without the document says so and closes")
{
    Opened opened;
    ui::MessageBoxCatcher boxes;
    ui::AboutBoxScript script(
        {[&](HWND box) { SendMessageW(control(box, "Command2"), BM_CLICK, 0, 0); }});
    opened.openAbout();
    CHECK(script.ran() == 1);
    CHECK_FALSE(ui::FindAboutBox());
    // The message names the window's folder, and nothing is opened.
    CHECK(boxes.texts() ==
          std::vector<std::u16string>{u"Reravodidaroz.txt was not found in " + Folder + u"."});
    CHECK(opened.journal.of(u"open").empty());
}

TEST_CASE("the keyboard: Enter and Space act on the focused button, Escape on none")
{
    struct Row
    {
        const char *what;
        int tabs;
        WORD key;
        std::u16string opened;  // empty: nothing
    };
    // tabs counts Tab presses from the first focus, on the homepage button. One press reaches Ok
    // and three reach Send e-mail, in the order the first test checks.
    const Row rows[] = {
        {"Enter on the homepage button", 0, VK_RETURN, Homepage},
        {"Space on the homepage button", 0, VK_SPACE, Homepage},
        {"Enter on Send e-mail", 3, VK_RETURN, MailLink},
        {"Enter on Ok", 1, VK_RETURN, u""},
    };
    for (const Row &row : rows)
    {
        const std::string what = row.what;
        CAPTURE(what);
        Opened opened;
        ui::MessageBoxCatcher boxes;
        bool openAfterEscape = false;
        HWND shownBox = nullptr;
        std::vector<ui::AboutBoxScript::Step> steps;
        // Escape comes first, and the next step checks that the box is still shown, so Escape must
        // close nothing.
        steps.push_back([](HWND) { postKey(VK_ESCAPE); });
        steps.push_back(
            [&](HWND box)
            {
                openAfterEscape = IsWindowVisible(box);
                // The handle is kept because openedFor needs it after the box has gone.
                shownBox = box;
            });
        for (int tab = 0; tab < row.tabs; ++tab)
            steps.push_back([](HWND) { postKey(VK_TAB); });
        steps.push_back([&](HWND) { postKey(row.key); });
        ui::AboutBoxScript script(steps);
        opened.openAbout();
        CHECK(openAfterEscape);
        // Every step ran, and the final key closed the box without the script's help and without
        // any message box.
        CHECK(script.ran() == steps.size());
        CHECK_FALSE(script.forcedClose());
        CHECK_FALSE(ui::FindAboutBox());
        CHECK(boxes.texts().empty());
        // Enter on Ok opens nothing. Each other key opens its target once, recorded with the
        // folder and the box's handle.
        CHECK(opened.journal.of(u"open") ==
              (row.opened.empty() ? Lines{} : Lines{openedFor(row.opened, shownBox)}));
    }
}

TEST_CASE("the close box closes without opening anything")
{
    Opened opened;
    // SC_CLOSE is the command the title bar's close box sends.
    ui::AboutBoxScript script({[](HWND box) { SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }});
    opened.openAbout();
    CHECK(script.ran() == 1);
    CHECK_FALSE(ui::FindAboutBox());
    // The whole journal must stay empty, not just its open requests.
    CHECK(opened.journal.entries().empty());
}

TEST_CASE("when the box closes, the focus is on \"?\" again, never on the window itself")
{
    Opened opened;
    ui::AboutBoxScript script(
        {[](HWND box) { SendMessageW(control(box, "Command1"), BM_CLICK, 0, 0); }});
    opened.openAbout();
    CHECK(script.ran() == 1);
    CHECK_FALSE(ui::FindAboutBox());
    // The focus must return to the control that opened the box.
    CHECK(GetFocus() == opened.form.controlNamed("Command1"));
    CHECK(GetFocus() != opened.form.window());
}
