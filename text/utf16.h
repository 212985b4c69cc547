#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The launcher's text is UTF-16 throughout; these are the few things it needs to know about it.

constexpr bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point that starts at text[at], and how many code units it takes. A surrogate without
// its other half stands for itself.
constexpr char32_t CodePointAt(std::u16string_view text, std::size_t at, std::size_t *units)
{
    const char16_t c = text[at];
    if (IsHighSurrogate(c) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]))
    {
        *units = 2;
        return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00);
    }
    *units = 1;
    return c;
}

// Appends c to text: one code unit, or a surrogate pair beyond U+FFFF.
inline void AppendCodePoint(std::u16string &text, char32_t c)
{
    if (c < 0x10000)
    {
        text.push_back(char16_t(c));
        return;
    }
    c -= 0x10000;
    text.push_back(char16_t(0xD800 + (c >> 10)));
    text.push_back(char16_t(0xDC00 + (c & 0x3FF)));
}

// text as it is shown, in a message: every surrogate that lacks its other half as U+FFFD, the
// replacement character. Such halves stand for bytes of a file name that are no valid UTF-8,
// and no face can draw them.
std::u16string ShownText(std::u16string_view text);

// A name as it is shown on one line, in the game list and the status bar: control characters
// (C0, DEL, C1) and the line and paragraph separators as U+FFFD too, so that a name holding a
// line break stays on its line.
std::u16string ShownName(std::u16string_view name);

// n in decimal digits.
std::u16string DecimalText(std::size_t n);
