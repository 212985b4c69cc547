/*
 * Copies UTF-16 text for display, putting U+FFFD in place of each unpaired surrogate and of each
 * unit that a hiding test picks, and writes counts in decimal.
 */
#include "text/utf16.h"

namespace
{

template <typename Hidden>
std::u16string withStandIns(std::u16string_view text, Hidden hidden)
{
    std::u16string shown(text);
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        std::size_t units = 1;
        CodePointAt(shown, i, &units);
        // A whole pair skips its low half, so neither half is tested or replaced.
        if (units == 2)
            ++i;
        else if (IsHighSurrogate(shown[i]) || IsLowSurrogate(shown[i]) || hidden(shown[i]))
            shown[i] = u'\uFFFD';
    }
    return shown;
}

}  // namespace

std::u16string ShownText(std::u16string_view text)
{
    return withStandIns(text, [](char16_t) { return false; });
}

std::u16string ShownName(std::u16string_view name)
{
    return withStandIns(
        name, [](char16_t c)
        { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; });
}

std::u16string DecimalText(std::size_t n)
{
    std::u16string digits;
    // Digits come least significant first, each put in front; the do loop still writes 0 as "0".
    do
    {
        digits.insert(digits.begin(), char16_t(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}
