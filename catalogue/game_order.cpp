#include "catalogue/game_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "catalogue/game_entry.h"
#include "platform/collation.h"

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

// What the user's collation makes of printable ASCII, worked out once per language: a rank for
// each character, equal for letters that differ in case alone, so that two texts of such
// characters compare as their ranks do, one after the other, without asking the collator. 0
// marks a character that the collator weighs otherwise (a hyphen Windows passes over unless all
// else is equal); a text that holds one goes to the collator. Where the language reads two
// letters as one ("ch" in Czech, "aa" in Danish) no text takes this way.
class AsciiRanks
{
public:
    static const AsciiRanks &current()
    {
        static AsciiRanks ranks;
        static unsigned builtAt = 0;
        if (builtAt != platform::CollationEpoch())
        {
            ranks = AsciiRanks();
            ranks.build();
            builtAt = platform::CollationEpoch();
        }
        return ranks;
    }

    // The rank of c, or 0 when a text holding c is for the collator.
    std::uint8_t of(char16_t c) const { return c < 128 ? rank_[c] : 0; }

    bool allRanked(std::u16string_view text) const
    {
        return std::all_of(text.begin(), text.end(), [this](char16_t c) { return of(c) != 0; });
    }

private:
    void build();
    // Leaves the characters of this rank, all cases of a letter, to the collator.
    void dropRank(std::uint8_t rank)
    {
        if (rank == 0)
            return;
        for (std::uint8_t &r : rank_)
            if (r == rank)
                r = 0;
    }

    std::array<std::uint8_t, 128> rank_ = {};
};

int collate(std::u16string_view a, std::u16string_view b)
{
    return sign(platform::CollateTexts(a, b));
}

void AsciiRanks::build()
{
    // Printable ASCII in the order most languages give it. One comparison per neighbour confirms
    // it; only a language that orders it otherwise has it sorted.
    static constexpr std::u16string_view usualOrder =
        u" _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789"
        u"AaBbCcDdEeFfGgHhIiJjKkLlMmNnOoPpQqRrSsTtUuVvWwXxYyZz";
    std::vector<char16_t> printable(usualOrder.begin(), usualOrder.end());
    auto text = [](char16_t c) { return std::u16string(1, c); };
    std::vector<int> neighbours(printable.size(), 0);
    for (std::size_t k = 1; k < printable.size(); ++k)
    {
        neighbours[k] = collate(text(printable[k - 1]), text(printable[k]));
        if (neighbours[k] > 0)
        {
            std::stable_sort(printable.begin(), printable.end(),
                             [&](char16_t a, char16_t b) { return collate(text(a), text(b)) < 0; });
            for (std::size_t j = 1; j < printable.size(); ++j)
                neighbours[j] = collate(text(printable[j - 1]), text(printable[j]));
            break;
        }
    }
    std::uint8_t rank = 0;
    for (std::size_t k = 0; k < printable.size(); ++k)
    {
        if (k == 0 || neighbours[k] != 0)
            ++rank;
        rank_[printable[k]] = rank;
    }

    // Each character decides where it stands, whatever follows it: "a" c "z" and "a" c "a" fall
    // on the same side of "ab".
    for (const char16_t c : printable)
    {
        if (rank_[c] == 0 || rank_[c] == rank_[u'b'])
            continue;
        const int expected = sign(int(rank_[c]) - int(rank_[u'b']));
        if (collate(u"a" + text(c) + u"z", u"ab") != expected ||
            collate(u"a" + text(c) + u"a", u"ab") != expected)
            dropRank(rank_[c]);
    }

    // Characters of neighbouring ranks differ in their letter, not in an accent or the like
    // only (Lithuanian's y is an i with a mark): else "ya" would come before "ib". Those are
    // left to the collator.
    std::erase_if(printable, [this](char16_t c) { return rank_[c] == 0; });
    for (std::size_t k = 1; k < printable.size(); ++k)
    {
        const char16_t low = printable[k - 1];
        const char16_t high = printable[k];
        if (rank_[low] != 0 && rank_[high] != 0 && rank_[low] != rank_[high] &&
            collate(text(low) + u"b", text(high) + u"a") >= 0)
        {
            const std::uint8_t lowRank = rank_[low];
            dropRank(rank_[high]);
            dropRank(lowRank);
        }
    }

    // No two letters read as one: x y comes before x and the letter after y (the last letter,
    // which has none after it, after x and the one before it). A language that reads two as one
    // places them after their first letter's other pairs: Czech "ch" after "ci", Danish "aa"
    // after "az".
    std::vector<char16_t> letters;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        if (rank_[c] != 0)
            letters.push_back(c);
    std::stable_sort(letters.begin(), letters.end(),
                     [this](char16_t a, char16_t b) { return rank_[a] < rank_[b]; });
    for (std::size_t y = 0; y < letters.size(); ++y)
    {
        const bool last = y + 1 == letters.size();
        const char16_t neighbour = last ? (y > 0 ? letters[y - 1] : 0) : letters[y + 1];
        if (neighbour == 0 || rank_[neighbour] == rank_[letters[y]])
            continue;
        for (const char16_t x : letters)
        {
            const int order = collate(text(x) + text(letters[y]), text(x) + text(neighbour));
            if (order != (last ? 1 : -1))
            {
                rank_ = {};
                return;
            }
        }
    }
}

// How many code units a and b share at their start.
std::size_t sharedStart(std::u16string_view a, std::u16string_view b)
{
    // Names of one folder often share long beginnings: compare four code units at a time.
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

std::size_t runEnd(std::u16string_view text, std::size_t at)
{
    const bool digits = isDigit(text[at]);
    while (at < text.size() && isDigit(text[at]) == digits)
        ++at;
    return at;
}

// Two runs of digits by their value.
int compareNumbers(std::u16string_view a, std::u16string_view b)
{
    a.remove_prefix(std::min(a.find_first_not_of(u'0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of(u'0'), b.size()));
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

// Two runs of text between the numbers, each followed by "0" where a number follows it, so that
// a number stands where "0" would against any text: "b 1" comes before "b0", since a blank
// comes before "0". The first `same` code units of both are the same.
int compareTexts(std::u16string_view a, bool numberAfterA, std::u16string_view b, bool numberAfterB,
                 std::size_t same, const AsciiRanks &ranks)
{
    if (ranks.allRanked(a) && ranks.allRanked(b))
    {
        const std::size_t lengthA = a.size() + numberAfterA;
        const std::size_t lengthB = b.size() + numberAfterB;
        for (std::size_t k = same; k < lengthA && k < lengthB; ++k)
        {
            const char16_t x = k < a.size() ? a[k] : u'0';
            const char16_t y = k < b.size() ? b[k] : u'0';
            if (const int r = int(ranks.of(x)) - int(ranks.of(y)))
                return sign(r);
        }
        return sign(int(lengthA) - int(lengthB));
    }
    std::u16string x(a);
    std::u16string y(b);
    if (numberAfterA)
        x += u'0';
    if (numberAfterB)
        y += u'0';
    return collate(x, y);
}

// Runs of digits by their value, the text between them as the user's language orders it. A
// name is a text, a number, a text, a number and so on (the first text empty before a leading
// number), and two names compare item by item.
int naturalCompare(std::u16string_view a, std::u16string_view b, const AsciiRanks &ranks)
{
    // What both begin with is equal; start over at the run that holds its last code unit, since
    // a run is compared whole.
    const std::size_t same = sharedStart(a, b);
    if (same == a.size() && same == b.size())
        return 0;
    std::size_t start = same;
    if (start > 0)
    {
        const bool digits = isDigit(a[start - 1]);
        while (start > 0 && isDigit(a[start - 1]) == digits)
            --start;
    }
    std::size_t skip = same - start;
    std::size_t i = start;
    std::size_t j = start;
    bool atNumber = start < same && isDigit(a[start]);
    for (;;)
    {
        // A name ends after a text not followed by a number, or after a number.
        if (i == a.size() || j == b.size())
            return int(i < a.size()) - int(j < b.size());
        if (atNumber)
        {
            const std::size_t endA = runEnd(a, i);
            const std::size_t endB = runEnd(b, j);
            if (const int r = compareNumbers(a.substr(i, endA - i), b.substr(j, endB - j)))
                return r;
            i = endA;
            j = endB;
            skip = 0;
        }
        else
        {
            const std::size_t endA = isDigit(a[i]) ? i : runEnd(a, i);
            const std::size_t endB = isDigit(b[j]) ? j : runEnd(b, j);
            if (const int r = compareTexts(a.substr(i, endA - i), endA < a.size(),
                                           b.substr(j, endB - j), endB < b.size(), skip, ranks))
                return r;
            skip = 0;
            i = endA;
            j = endB;
        }
        atNumber = !atNumber;
    }
}

// naturalCompare for two names of ranked ASCII alone, in one pass: the same order, character by
// character, a number standing where "0" would.
int rankedCompare(std::u16string_view a, std::u16string_view b, const AsciiRanks &ranks)
{
    std::size_t i = sharedStart(a, b);
    // A number is read whole.
    while (i > 0 && isDigit(a[i - 1]))
        --i;
    std::size_t j = i;
    for (;;)
    {
        const bool endA = i == a.size();
        const bool endB = j == b.size();
        if (endA || endB)
            return int(!endA) - int(!endB);
        if (isDigit(a[i]) && isDigit(b[j]))
        {
            const std::size_t numberEndA = runEnd(a, i);
            const std::size_t numberEndB = runEnd(b, j);
            if (const int r =
                    compareNumbers(a.substr(i, numberEndA - i), b.substr(j, numberEndB - j)))
                return r;
            i = numberEndA;
            j = numberEndB;
            continue;
        }
        const char16_t x = isDigit(a[i]) ? u'0' : a[i];
        const char16_t y = isDigit(b[j]) ? u'0' : b[j];
        if (const int r = int(ranks.of(x)) - int(ranks.of(y)))
            return sign(r);
        ++i;
        ++j;
    }
}

// What sorting needs of a line, worked out once rather than at every comparison, beside where
// its text lies.
struct SortKey
{
    const char16_t *text;
    std::uint32_t length;
    std::uint32_t line;  // its place before the sort
    // For a ranked line: the ranks its shown name begins with, as rankedCompare meets them, the
    // first in the highest byte; two lines that differ here are ordered by it alone.
    std::uint64_t start;
    std::uint8_t shownLength;  // of the name column without its padding
    bool ranked;               // the whole line is ranked ASCII
};

// The first eight items rankedCompare meets in name: ranks, "0" for a number (after which all
// names are alike here, since the number decides), 0 once the name has ended.
std::uint64_t rankedStart(std::u16string_view name, const AsciiRanks &ranks)
{
    std::uint64_t start = 0;
    bool number = false;
    for (std::size_t k = 0; k < 8; ++k)
    {
        std::uint64_t item = 0;
        if (number)
            item = 0xFF;
        else if (k < name.size())
        {
            number = isDigit(name[k]);
            item = ranks.of(number ? u'0' : name[k]);
        }
        start = start << 8 | item;
    }
    return start;
}

SortKey keyOf(std::u16string_view line, std::uint32_t index, const AsciiRanks &ranks)
{
    const std::u16string_view shown = ShownNameOf(line);
    return {line.data(),
            std::uint32_t(line.size()),
            index,
            rankedStart(shown, ranks),
            std::uint8_t(shown.size()),
            ranks.allRanked(line)};
}

// The shown names, then the file names, then the exact text.
int compareKeyed(const SortKey &x, const SortKey &y, const AsciiRanks &ranks)
{
    const bool ranked = x.ranked && y.ranked;
    if (ranked && x.start != y.start)
        return x.start < y.start ? -1 : 1;
    const std::u16string_view a(x.text, x.length);
    const std::u16string_view b(y.text, y.length);
    const std::u16string_view nameA = a.substr(0, x.shownLength);
    const std::u16string_view nameB = b.substr(0, y.shownLength);
    if (const int r =
            ranked ? rankedCompare(nameA, nameB, ranks) : naturalCompare(nameA, nameB, ranks))
        return r;
    const std::u16string_view fileA = FileNameOf(a);
    const std::u16string_view fileB = FileNameOf(b);
    if (const int r =
            ranked ? rankedCompare(fileA, fileB, ranks) : naturalCompare(fileA, fileB, ranks))
        return r;
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

bool GameEntryLess(std::u16string_view a, std::u16string_view b)
{
    const AsciiRanks &ranks = AsciiRanks::current();
    return compareKeyed(keyOf(a, 0, ranks), keyOf(b, 0, ranks), ranks) < 0;
}

void SortGameLines(GameLines &lines)
{
    const AsciiRanks &ranks = AsciiRanks::current();
    std::vector<SortKey> keys(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k)
        keys[k] = keyOf(lines[k], std::uint32_t(k), ranks);
    std::sort(keys.begin(), keys.end(),
              [&](const SortKey &x, const SortKey &y) { return compareKeyed(x, y, ranks) < 0; });

    // Each line to its place, by following the cycles of the order: no second set of lines.
    for (std::size_t start = 0; start < keys.size(); ++start)
    {
        if (keys[start].line == start || keys[start].line == UINT32_MAX)
            continue;
        std::u16string held = std::move(lines[start]);
        std::size_t at = start;
        for (;;)
        {
            const std::size_t from = keys[at].line;
            keys[at].line = UINT32_MAX;
            if (from == start)
            {
                lines[at] = std::move(held);
                break;
            }
            lines[at] = std::move(lines[from]);
            at = from;
        }
    }
}

int CompareNames(std::u16string_view a, std::u16string_view b)
{
    return naturalCompare(a, b, AsciiRanks::current());
}

bool AsciiTakesTheShortWay(char16_t c)
{
    return AsciiRanks::current().of(c) != 0;
}
