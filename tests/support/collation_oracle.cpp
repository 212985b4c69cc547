#include "support/collation_oracle.h"

#include <algorithm>
#include <string>

#include "catalogue/game_entry.h"

namespace oracle
{
namespace
{

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int sign(int n)
{
    return (n > 0) - (n < 0);
}

std::u16string_view digitsOf(std::u16string_view number)
{
    while (number.size() > 1 && number.front() == u'0')
        number.remove_prefix(1);
    return number == u"0" ? std::u16string_view() : number;
}

// Names as runs: text (empty before a leading number), number, text, number and so on.
int compareNames(std::u16string_view a, std::u16string_view b, const CollateFn &collate)
{
    std::size_t i = 0;
    std::size_t j = 0;
    for (bool number = false;; number = !number)
    {
        if (i == a.size() || j == b.size())
            return int(i < a.size()) - int(j < b.size());
        std::size_t endA = i;
        std::size_t endB = j;
        while (endA < a.size() && isDigit(a[endA]) == number)
            ++endA;
        while (endB < b.size() && isDigit(b[endB]) == number)
            ++endB;
        const std::u16string_view runA = a.substr(i, endA - i);
        const std::u16string_view runB = b.substr(j, endB - j);
        int order;
        if (number)
        {
            const std::u16string_view x = digitsOf(runA);
            const std::u16string_view y = digitsOf(runB);
            order = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : sign(x.compare(y));
        }
        else
        {
            std::u16string x(runA);
            std::u16string y(runB);
            if (endA < a.size())
                x += u'0';
            if (endB < b.size())
                y += u'0';
            order = sign(collate(x, y));
        }
        if (order != 0)
            return order;
        i = endA;
        j = endB;
    }
}

}  // namespace

bool LineLessBy(std::u16string_view a, std::u16string_view b, const CollateFn &collate)
{
    if (const int r = compareNames(ShownNameOf(a), ShownNameOf(b), collate))
        return r < 0;
    if (const int r = compareNames(FileNameOf(a), FileNameOf(b), collate))
        return r < 0;
    return a < b;
}

bool LineLess(std::u16string_view a, std::u16string_view b)
{
    return LineLessBy(a, b, Collate);
}

}  // namespace oracle
