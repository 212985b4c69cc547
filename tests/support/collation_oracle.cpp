/*
 * Writes out, by hand, the list order the launcher's sort is checked against. A line is compared
 * by its shown name, then by its file name, each cut into alternating runs of text and ASCII
 * digits: digits by their value, text by a collator. The exact UTF-16 text breaks any tie left.
 * RandomText builds the inputs from pieces that strain collations.
 */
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
    // Leading zeros go, so "007" and "7" compare equal. An all-zero run keeps one "0" and then
    // turns empty, so zero is shorter than the digits of any other number.
    while (number.size() > 1 && number.front() == u'0')
        number.remove_prefix(1);
    return number == u"0" ? std::u16string_view() : number;
}

// Names as runs: text (empty before a leading number), number, text, number and so on.
int compareNames(std::u16string_view a, std::u16string_view b, const CollateFn &collate)
{
    std::size_t i = 0;
    std::size_t j = 0;
    // Runs alternate, starting with text. So a name that begins with a digit has an empty first
    // text run.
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
            // Fewer significant digits is smaller, so "9" comes before "10"; equal lengths compare
            // digit by digit.
            order = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : sign(x.compare(y));
        }
        else
        {
            std::u16string x(runA);
            std::u16string y(runB);
            // A "0" stands in for the number that follows, so the collator compares text as it
            // appears before a digit rather than at the end of a name.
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

std::u16string RandomText(std::mt19937 &random, int mostPieces)
{
    static const std::u16string_view pieces[] = {
        u"'",      u"\u2019", u"-",      u"\u2010", u"ch",     u"Ch",     u"CH",      u"c",
        u"h",      u"aa",     u"Aa",     u"a",      u"A",      u"K'",     u"k'",      u"K",
        u"l",      u"q",      u"o",      u"z",      u"\u00E9", u"\u00C9", u"e\u0301", u"e",
        u"\u00E4", u"\u00E5", u"\u00F8", u"\u00E6", u"\u010D", u"\u0159", u"\u00FC",  u"0",
        u"00",     u"1",      u"01",     u"007",    u"9",      u"10",     u" ",       u".",
        u"\u0E01", u"\u0E40", u"\u0E02", u"\u0E48", u"(",      u"_"};
    std::u16string text;
    // Picks 1 to mostPieces pieces, e.g. mostPieces 3 gives 1, 2 or 3; mostPieces must be positive
    // for the modulo.
    for (int p = 1 + int(random() % unsigned(mostPieces)); p > 0; --p)
        text += pieces[random() % std::size(pieces)];
    return text;
}

bool LineLessBy(std::u16string_view a, std::u16string_view b, const CollateFn &collate)
{
    if (const int r = compareNames(ShownNameOf(a), ShownNameOf(b), collate))
        return r < 0;
    if (const int r = compareNames(FileNameOf(a), FileNameOf(b), collate))
        return r < 0;
    // Lines equal by both names still get a strict order from their code units, so no two
    // different lines tie.
    return a < b;
}

bool LineLess(std::u16string_view a, std::u16string_view b)
{
    return LineLessBy(a, b, Collate);
}

}  // namespace oracle
