#pragma once

#include <string_view>

// How the launcher's windows are laid out, decided once for both front ends. Places and sizes
// are in twips (1440 to the inch), from the top left of the client area or the enclosing frame.

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct FontSpec
{
    std::u16string_view face;
    double points = 0;
    bool bold = false;
    bool fixedPitch = false;
};

struct ControlSpec
{
    const char *name;  // the name the code uses for the control
    TwipsRect place;
    std::u16string_view text;
    FontSpec font;
};

inline constexpr FontSpec Tahoma(double points, bool bold = false)
{
    return {u"Tahoma", points, bold, false};
}

inline constexpr FontSpec Courier(double points)
{
    return {u"Courier", points, false, true};
}
