#pragma once

// Works the launcher's Win32 windows as a user would, with the messages Windows itself sends,
// and reads back what they show.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "win32/accessibility.h"

namespace ui
{

// Handles every message waiting for this thread the way the program's own loop does.
void Pump(HWND mainWindow);
// Handles this thread's messages as they come until done says yes, or timeoutMs pass without it:
// for what Windows does in messages of its own, such as giving the focus back.
bool PumpUntil(HWND mainWindow, const std::function<bool()> &done, unsigned timeoutMs = 10000);

// A press and release of a mouse button at a point of control's client area.
void Click(HWND control, POINT at, UINT button = MK_LBUTTON);
void DoubleClick(HWND control, POINT at);
// Only the press (for Play, which acts on it).
void Press(HWND control, UINT button, POINT at = {5, 5});

// A key going down and up on the control that has the focus, through the program's loop.
void Key(HWND mainWindow, WORD virtualKey);
// Letters typed into the control that has the focus, one after another with no pause, as the
// characters the keyboard gives.
void Type(HWND mainWindow, std::u16string_view letters);

std::u16string Text(HWND window);
std::vector<std::u16string> ListLines(HWND list);
// The middle of a line of the list, which must be in view.
POINT LinePoint(HWND list, int line);

// While alive, records every text given for a screen reader to say (SetAccessibleText), with
// what the annotation service answered.
class SpokenTexts
{
public:
    struct Given
    {
        HWND control;
        Spoken what;
        std::u16string text;
        HRESULT result;
    };

    SpokenTexts();
    ~SpokenTexts();
    SpokenTexts(const SpokenTexts &) = delete;
    SpokenTexts &operator=(const SpokenTexts &) = delete;

    const std::vector<Given> &all() const { return given_; }
    // The last text of that kind given to control; none where none was.
    const Given *last(HWND control, Spoken what) const;

private:
    static void record(HWND control, Spoken what, std::u16string_view text, HRESULT result);
    std::vector<Given> given_;
};

// While alive, closes every message box that opens on this thread and records what it showed.
class MessageBoxCatcher
{
public:
    struct Seen
    {
        std::u16string text;
        std::u16string title;
        std::vector<std::u16string> buttons;
        bool icon = false;
        HWND owner = nullptr;
    };

    // How each box is closed: its OK button, or the Enter key as a user closes it.
    enum class Close
    {
        ByOkButton,
        ByEnterKey,
    };

    explicit MessageBoxCatcher(Close close = Close::ByOkButton);
    ~MessageBoxCatcher();

    const std::vector<Seen> &seen() const { return seen_; }
    std::vector<std::u16string> texts() const;

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    Close close_;
    UINT_PTR timer_ = 0;
    HWND closing_ = nullptr;
    std::vector<Seen> seen_;
};

// Works the About box while it runs its own loop: each step runs on a timer tick of its own
// once the box is open on this thread, and gets the box's window.
class AboutBoxScript
{
public:
    using Step = std::function<void(HWND box)>;
    explicit AboutBoxScript(std::vector<Step> steps);
    ~AboutBoxScript();
    // How many steps ran: all of them unless the box closed first.
    std::size_t ran() const { return next_; }
    // True when the box was still open two seconds after the last step and was closed so that
    // the test fails instead of waiting for ever.
    bool forcedClose() const { return forcedClose_; }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD);
    UINT_PTR timer_ = 0;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int idleTicks_ = 0;
    bool forcedClose_ = false;
};

// The open About box of this thread, if any.
HWND FindAboutBox();

// True under wine, where the tests may change the prefix's file associations.
bool RunningUnderWine();

}  // namespace ui
