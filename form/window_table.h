#pragma once

#include <span>
#include <string_view>
#include <vector>

// A window as a table: one row per control, decided once for both front ends, which make their
// controls by walking it. Places and sizes are in twips (1440 to the inch), from the top left of
// the client area of the control's parent.

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const TwipsRect &) const = default;
};

struct FontSpec
{
    std::u16string_view face;
    double points = 0;
    bool bold = false;
    bool fixedPitch = false;

    constexpr bool operator==(const FontSpec &) const = default;
};

inline constexpr FontSpec Tahoma(double points, bool bold = false)
{
    return {u"Tahoma", points, bold, false};
}

inline constexpr FontSpec Courier(double points)
{
    return {u"Courier", points, false, true};
}

enum class ControlKind
{
    Frame,          // a group box with a caption, holding other controls
    List,           // a single-selection list that reports mouse presses and double-clicks
    TextBox,        // one line of text
    CheckBox,       // three states; see CheckState
    Button,         // a push button that acts when clicked (mouse, Enter or Space)
    PressButton,    // a push button that acts when a mouse button goes down on it, and only then
    PictureButton,  // a push button with a picture above its caption
    Label,          // a line of text, centred, that takes no focus
    StatusBar,      // docked at the bottom of the window
};

// Frames, labels and the status bar never take the focus.
constexpr bool TakesFocus(ControlKind kind)
{
    return kind != ControlKind::Frame && kind != ControlKind::Label &&
           kind != ControlKind::StatusBar;
}

inline constexpr int OnWindow = -1;  // a control's parent: the window itself
inline constexpr int NoRow = -1;

struct ControlRow
{
    int role = NoRow;       // the row's own index, by the name the code gives the control
    std::string_view name;  // the name seen outside the code: object name, settings key
    ControlKind kind = ControlKind::Label;
    int parent = OnWindow;  // the row of the frame it sits in
    TwipsRect place;        // within the parent's client area
    FontSpec font;
    int tabIndex = 0;          // its place in the Tab order (among those that take the focus)
    std::u16string_view text;  // at start
    // What a screen reader calls it where no text of its own names it: a fixed name, or the
    // text of another row (a list named by its frame's caption).
    std::u16string_view accessibleName;
    int accessibleNameFrom = NoRow;
    // What a screen reader says of it beside its name, where what it shows leaves something out.
    std::u16string_view accessibleDescription;
};

struct WindowTable
{
    std::string_view name;  // the window's object name
    std::u16string_view caption;
    int clientWidth = 0;  // twips
    int clientHeight = 0;
    FontSpec font;  // for what the controls do not set
    std::span<const ControlRow> controls;
    // The row whose text a screen reader says of the window as it opens, its description.
    int describedBy = NoRow;
};

// A control's place counted from the window's client area, its frames' places added.
constexpr TwipsRect PlaceInWindow(const WindowTable &window, const ControlRow &row)
{
    TwipsRect place = row.place;
    for (int parent = row.parent; parent != OnWindow;
         parent = window.controls[std::size_t(parent)].parent)
    {
        place.left += window.controls[std::size_t(parent)].place.left;
        place.top += window.controls[std::size_t(parent)].place.top;
    }
    return place;
}

// The rows that take the focus, in the order the Tab key takes; the first holds the focus when
// the window opens.
std::vector<int> TabOrder(const WindowTable &window);

// The rows a screen reader names by row's text, which must follow it when it changes.
std::vector<int> NamedByTextOf(const WindowTable &window, int row);
