#pragma once

#include <string_view>
#include <type_traits>

// Whether text ends in ending, ASCII letters matched without regard to case. text is UTF-16 or a
// file name's bytes, UTF-8 or not: an ASCII ending matches the same names either way, since in
// UTF-8, and in the launcher's decoding of bytes that are none, an ASCII byte is that character
// and nothing else is.
template <typename Char>
constexpr bool EndsWithIgnoringAsciiCase(std::basic_string_view<Char> text,
                                         std::u16string_view ending)
{
    if (text.size() < ending.size())
        return false;
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    const std::size_t start = text.size() - ending.size();
    for (std::size_t k = 0; k < ending.size(); ++k)
    {
        const auto unit = static_cast<std::make_unsigned_t<Char>>(text[start + k]);
        if (lower(char16_t(unit)) != lower(ending[k]))
            return false;
    }
    return true;
}
