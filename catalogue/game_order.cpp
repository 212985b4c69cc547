#include "catalogue/game_order.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "catalogue/case_fold.h"
#include "text/utf16.h"

namespace
{

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Compares the digit runs starting at a[i] and b[j] by value and moves both past their run.
int compareNumbers(std::u16string_view a, std::size_t &i, std::u16string_view b, std::size_t &j)
{
    auto skipZeros = [](std::u16string_view s, std::size_t &k)
    {
        while (k < s.size() && s[k] == u'0')
            ++k;
    };
    auto runEnd = [](std::u16string_view s, std::size_t k)
    {
        while (k < s.size() && isAsciiDigit(s[k]))
            ++k;
        return k;
    };
    skipZeros(a, i);
    skipZeros(b, j);
    const std::size_t endA = runEnd(a, i);
    const std::size_t endB = runEnd(b, j);
    int result = 0;
    if (endA - i != endB - j)
        result = (endA - i) < (endB - j) ? -1 : 1;
    else
        for (std::size_t k = 0; k < endA - i && result == 0; ++k)
            result = int(a[i + k]) - int(b[j + k]);
    i = endA;
    j = endB;
    return result;
}

// How many code units a and b share at their start.
std::size_t sharedStart(std::u16string_view a, std::u16string_view b)
{
    // Lines of one folder often share long beginnings: compare four code units at a time.
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t same = 0;
    for (std::uint64_t x, y; same + 4 <= shorter; same += 4)
    {
        std::memcpy(&x, a.data() + same, sizeof x);
        std::memcpy(&y, b.data() + same, sizeof y);
        if (x != y)
        {
            if constexpr (std::endian::native == std::endian::little)
                same += std::size_t(std::countr_zero(x ^ y) / 16);
            break;
        }
    }
    while (same < shorter && a[same] == b[same])
        ++same;
    return same;
}

// The comparison without the final tie-break: a sequence of numbers and case-folded code points.
int naturalCompare(std::u16string_view a, std::u16string_view b)
{
    std::size_t same = sharedStart(a, b);
    // Back up to the start of a run of digits, which must be read whole, and never stop between
    // the two halves of a surrogate pair.
    while (same > 0 && isAsciiDigit(a[same - 1]))
        --same;
    if (same > 0 && IsHighSurrogate(a[same - 1]))
        --same;
    std::size_t i = same;
    std::size_t j = same;
    while (i < a.size() && j < b.size())
    {
        if (isAsciiDigit(a[i]) && isAsciiDigit(b[j]))
        {
            if (const int r = compareNumbers(a, i, b, j))
                return r;
            continue;
        }
        std::size_t unitsA = 1;
        std::size_t unitsB = 1;
        const char32_t fa = CaseFolded(CodePointAt(a, i, &unitsA));
        const char32_t fb = CaseFolded(CodePointAt(b, j, &unitsB));
        if (fa != fb)
            return fa < fb ? -1 : 1;
        i += unitsA;
        j += unitsB;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

}  // namespace

bool GameEntryLess(std::u16string_view a, std::u16string_view b)
{
    if (const int r = naturalCompare(a, b))
        return r < 0;
    return a < b;
}
