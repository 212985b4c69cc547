// The Win32 About box, opened from the main window's "?" as a user opens it, with the shell
// really running the programs registered for documents, web pages and mail links. What each
// button does is the core's, tested there; these check the box as Windows shows it: modal and
// owned, its keys, its close box, the focus it leaves behind.
#include "win32/about_box.h"

#include <windows.h>

#include <commctrl.h>

#include "about/about_box.h"
#include "app_info.h"
#include "core/recordings.h"
#include "core/test_support.h"
#include "platform/win_text.h"
#include "win/ui_driver.h"
#include "win/win_files.h"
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
const std::u16string MailLink =
    u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program";

struct Opened
{
    TestSettings settings;
    TestFolder folder;
    Recordings recordings;
    MainWindow form{folder.path()};

    Opened()
    {
        form.show(SW_SHOWNORMAL);
        // As when the user clicks it: the program a test started before may hold the foreground.
        SetForegroundWindow(form.window());
        ui::Pump(form.window());
    }

    // Clicks "?" and returns once the box has closed again.
    void openAbout() { ui::Click(form.controlNamed("Command1"), {5, 5}); }
};

// A control of the open box by the name the outside world knows it by.
HWND control(HWND box, std::string_view name)
{
    for (const ControlRow &row : about_box::Controls)
        if (row.name == name)
            return GetDlgItem(box, ControlIdOf(row.role));
    return nullptr;
}

void postKey(WORD key)
{
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
}

}  // namespace

TEST_CASE("\"?\" opens the box modally over the main window, each time anew")
{
    Opened opened;
    struct Seen
    {
        std::u16string caption, version, maker;
        bool ownerDisabled = false;
        HWND owner = nullptr;
        LONG style = 0, exStyle = 0;
        std::vector<std::u16string> focusOrder;
        POINT centreOffset = {};
        RECT client = {};
        bool picture = false;
    };
    std::vector<Seen> seen;
    for (int opening = 0; opening < 2; ++opening)
    {
        ui::AboutBoxScript script(
            {[&](HWND box)
             {
                 Seen record;
                 record.caption = ui::Text(box);
                 record.version = ui::Text(control(box, "Label1"));
                 record.maker = ui::Text(control(box, "Label2"));
                 record.owner = GetWindow(box, GW_OWNER);
                 record.ownerDisabled = !IsWindowEnabled(record.owner);
                 record.style = GetWindowLongW(box, GWL_STYLE);
                 record.exStyle = GetWindowLongW(box, GWL_EXSTYLE);
                 GetClientRect(box, &record.client);
                 RECT boxRect = {}, ownerRect = {};
                 GetWindowRect(box, &boxRect);
                 GetWindowRect(record.owner, &ownerRect);
                 record.centreOffset = {
                     (boxRect.left + boxRect.right - ownerRect.left - ownerRect.right) / 2,
                     (boxRect.top + boxRect.bottom - ownerRect.top - ownerRect.bottom) / 2};
                 BUTTON_IMAGELIST picture = {};
                 SendMessageW(control(box, "Command3"), BCM_GETIMAGELIST, 0,
                              reinterpret_cast<LPARAM>(&picture));
                 record.picture = picture.himl && ImageList_GetImageCount(picture.himl) == 1 &&
                                  picture.uAlign == BUTTON_IMAGELIST_ALIGN_TOP;
                 record.focusOrder.push_back(ui::Text(GetFocus()));
                 seen.push_back(record);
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
                 SendMessageW(control(box, "Command1"), BM_CLICK, 0, 0);
             }});
        opened.openAbout();
        CHECK(script.ran() == 5);
        CHECK_FALSE(script.forcedClose());
        CHECK_FALSE(ui::FindAboutBox());
        CHECK(IsWindowEnabled(opened.form.window()));
    }

    REQUIRE(seen.size() == 2);
    const UINT dpi = DpiOf(opened.form.window());
    for (const Seen &record : seen)
    {
        CHECK(record.caption == u"About...");
        CHECK(record.version == u"Reravodidaroz v1.0.0");
        CHECK(record.maker == MakerLine);
        CHECK(record.owner == opened.form.window());
        CHECK(record.ownerDisabled);
        CHECK((record.exStyle & WS_EX_TOOLWINDOW) != 0);
        CHECK((record.style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)) == 0);
        CHECK((record.style & WS_SYSMENU) != 0);
        CHECK(record.client.right == MulDiv(3012, int(dpi), 1440));
        CHECK(record.client.bottom == MulDiv(2412, int(dpi), 1440));
        CHECK(std::abs(record.centreOffset.x) <= 1);
        CHECK(std::abs(record.centreOffset.y) <= 1);
        CHECK(record.picture);
        CHECK(record.focusOrder ==
              Lines{u"dudavav homepage", u"Ok", u"Doc", u"Send e-mail", u"dudavav homepage"});
    }
    // Nothing was opened by looking.
    CHECK_FALSE(opened.recordings.waitFor(1, 300));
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
    CHECK(boxes.texts() == std::vector<std::u16string>{u"Reravodidaroz.txt was not found in " +
                                                       opened.folder.path() + u"."});
    CHECK_FALSE(opened.recordings.waitFor(1, 300));
}

// Outside wine the shell's associations would be the user's own.
TEST_CASE("the keyboard: Enter and Space act on the focused button, Escape on none" *
          doctest::skip(!ui::RunningUnderWine()))
{
    struct Row
    {
        const char *what;
        int tabs;
        WORD key;
        std::u16string opened;  // empty: nothing
    };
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
        REQUIRE(opened.recordings.recordShellOpens());
        ui::MessageBoxCatcher boxes;
        bool openAfterEscape = false;
        std::vector<ui::AboutBoxScript::Step> steps;
        steps.push_back([](HWND) { postKey(VK_ESCAPE); });
        steps.push_back([&](HWND box) { openAfterEscape = IsWindowVisible(box); });
        for (int tab = 0; tab < row.tabs; ++tab)
            steps.push_back([](HWND) { postKey(VK_TAB); });
        steps.push_back([&](HWND) { postKey(row.key); });
        ui::AboutBoxScript script(steps);
        opened.openAbout();
        CHECK(openAfterEscape);
        CHECK(script.ran() == steps.size());
        CHECK_FALSE(script.forcedClose());
        CHECK_FALSE(ui::FindAboutBox());
        CHECK(boxes.texts().empty());
        if (row.opened.empty())
        {
            CHECK_FALSE(opened.recordings.waitFor(1, 300));
        }
        else
        {
            REQUIRE(opened.recordings.waitFor(1));
            CHECK(Lower(opened.recordings.all().front().arguments.back()) == Lower(row.opened));
        }
    }
}

TEST_CASE("the close box closes without opening anything")
{
    Opened opened;
    ui::AboutBoxScript script({[](HWND box) { SendMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); }});
    opened.openAbout();
    CHECK(script.ran() == 1);
    CHECK_FALSE(ui::FindAboutBox());
    CHECK_FALSE(opened.recordings.waitFor(1, 300));
}

TEST_CASE("when the box closes, the focus is on \"?\" again, never on the window itself")
{
    Opened opened;
    ui::AboutBoxScript script(
        {[](HWND box) { SendMessageW(control(box, "Command1"), BM_CLICK, 0, 0); }});
    opened.openAbout();
    CHECK(script.ran() == 1);
    CHECK_FALSE(ui::FindAboutBox());
    CHECK(GetFocus() == opened.form.controlNamed("Command1"));
    CHECK(GetFocus() != opened.form.window());
}
