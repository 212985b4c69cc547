#include "text/utf16.h"

std::u16string DisplayTextOf(std::u16string_view text)
{
    std::u16string shown(text);
    for (std::size_t i = 0; i < shown.size(); ++i)
    {
        std::size_t units = 1;
        CodePointAt(shown, i, &units);
        if (units == 2)
            ++i;
        else if (IsHighSurrogate(shown[i]) || IsLowSurrogate(shown[i]))
            shown[i] = u'\uFFFD';
    }
    return shown;
}

std::u16string DecimalText(std::size_t n)
{
    std::u16string digits;
    do
    {
        digits.insert(digits.begin(), char16_t(u'0' + n % 10));
        n /= 10;
    } while (n != 0);
    return digits;
}
