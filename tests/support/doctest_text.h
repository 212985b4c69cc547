/*
 * Teaches doctest to print UTF-16 text as a quoted u"..." through Printable. Printing of optional
 * values and vectors is built from the element's own StringMaker, so nested forms such as a vector
 * of optional text print too.
 */
#pragma once

// Readable failure messages in doctest's tests for the launcher's UTF-16 text, and for the
// optional values and lists of it.

#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/printable.h"

namespace doctest
{

template <>
struct StringMaker<std::u16string>
{
    static String convert(const std::u16string &text)
    {
        return ("u\"" + test_support::Printable(text) + "\"").c_str();
    }
};

template <>
struct StringMaker<std::u16string_view>
{
    static String convert(std::u16string_view text)
    {
        return ("u\"" + test_support::Printable(text) + "\"").c_str();
    }
};

template <std::size_t N>
struct StringMaker<char16_t[N]>
{
    static String convert(const char16_t (&text)[N])
    {
        // N - 1 leaves out the literal's terminating NUL.
        return StringMaker<std::u16string_view>::convert(std::u16string_view(text, N - 1));
    }
};

template <typename T>
struct StringMaker<std::optional<T>>
{
    static String convert(const std::optional<T> &value)
    {
        // An empty optional prints as (none) rather than as a value.
        return value ? StringMaker<T>::convert(*value) : String("(none)");
    }
};

template <typename T>
struct StringMaker<std::vector<T>>
{
    static String convert(const std::vector<T> &items)
    {
        String text = "{";
        for (std::size_t k = 0; k < items.size(); ++k)
            text += (k ? ", " : "") + StringMaker<T>::convert(items[k]);
        return text + "}";
    }
};

}  // namespace doctest
