#include "catalogue/game_order.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "catalogue/case_fold.h"
#include "catalogue/game_entry.h"
#include "core/test_support.h"

namespace
{

struct OrderCase
{
    const char *what;
    std::u16string_view first;  // file names, or the placeholder
    std::u16string_view second;
};

const OrderCase orderCases[] = {
    {"by display name", u"Castle.sms", u"Racer.gg"},
    {"same name: gg before sms", u"Castle.gg", u"Castle.sms"},
    {"case does not lead", u"apple.sms", u"Banana.sms"},
    {"case does not lead, other way", u"Apple.sms", u"banana.sms"},
    {"numbers by value", u"Game 2.sms", u"Game 10.sms"},
    {"long numbers by value", u"Game 99999999999999999999.sms", u"Game 100000000000000000000.sms"},
    {"shorter name first", u"Castle.sms", u"Castle 2.sms"},
    {"case-equal falls back to exact text", u"CASTLE.sms", u"Castle.sms"},
    {"equal numbers: shorter name first", u"Game 1.sms", u"Game 01.sms"},
    {"placeholder after a digit", u"1942.sms", NoGamesLine},
    {"accented capital folds like its small letter", u"\u00C9t\u00E9 a.sms",
     u"\u00E9t\u00E9 b.sms"},
    {"Kelvin sign folds to k", u"\u212Aid a.sms", u"kid b.sms"},
    {"Greek final sigma folds to sigma", u"\u03BF\u03C2 a.gg", u"\u03BF\u03C3 b.gg"},
    {"capital sharp s folds to sharp s", u"Stra\u1E9Ee a.sms", u"Stra\u00DFe b.sms"},
    {"letters beyond the first plane fold too", u"\U00010400 a.sms", u"\U00010428 b.sms"},
    {"dotted capital I is not i", u"i.sms", u"\u0130.sms"},
    {"dotless i is not i", u"i.sms", u"\u0131.sms"},
    {"digits before letters", u"Game 9.sms", u"Game A.sms"},
    {"blank before digits", u"Game .sms", u"Game 1.sms"},
};

std::u16string lineOf(std::u16string_view name)
{
    return name == NoGamesLine ? std::u16string(name) : MakeGameEntry(name);
}

}  // namespace

TEST_CASE("the list order, case by case")
{
    for (const OrderCase &row : orderCases)
    {
        CAPTURE(row.what);
        const std::u16string a = lineOf(row.first);
        const std::u16string b = lineOf(row.second);
        CHECK(GameEntryLess(a, b));
        CHECK_FALSE(GameEntryLess(b, a));
        CHECK_FALSE(GameEntryLess(a, a));
    }
}

TEST_CASE("simple case folding from the Unicode data")
{
    CHECK(CaseFolded(U'A') == U'a');
    CHECK(CaseFolded(U'z') == U'z');
    CHECK(CaseFolded(U'\u00C9') == U'\u00E9');
    CHECK(CaseFolded(U'\u212A') == U'k');       // Kelvin sign
    CHECK(CaseFolded(U'\u1E9E') == U'\u00DF');  // capital sharp s
    CHECK(CaseFolded(U'\u00DF') == U'\u00DF');  // full folding only would make it "ss"
    CHECK(CaseFolded(U'\u0130') == U'\u0130');  // only Turkic folding maps it
    CHECK(CaseFolded(U'\u0131') == U'\u0131');
    CHECK(CaseFolded(U'\u03A3') == U'\u03C3');
    CHECK(CaseFolded(U'\u03C2') == U'\u03C3');
    CHECK(CaseFolded(U'\U00010400') == U'\U00010428');
    CHECK(CaseFolded(U'\U0001E900') == U'\U0001E922');
    CHECK(CaseFolded(U'\U0010FFFF') == U'\U0010FFFF');
    CHECK(CaseFolded(0xDC80) == 0xDC80);
}

TEST_CASE("sorting gives one order whatever the order the names came in")
{
    const std::vector<std::u16string_view> names = {u"b10.sms", u"B2.sms",  u"b2.sms", u"b02.sms",
                                                    u"a.gg",    u"A.gg",    u"b1.gg",  u"b.sms",
                                                    u"B.sms",   u"b 1.sms", u"b0.gg",  u"b00.gg"};
    std::vector<std::u16string> lines;
    for (const std::u16string_view name : names)
        lines.push_back(MakeGameEntry(name));
    std::vector<std::u16string> reversed(lines.rbegin(), lines.rend());
    std::sort(lines.begin(), lines.end(),
              [](const auto &a, const auto &b) { return GameEntryLess(a, b); });
    std::sort(reversed.begin(), reversed.end(),
              [](const auto &a, const auto &b) { return GameEntryLess(a, b); });
    CHECK(reversed == lines);

    std::vector<std::u16string_view> order;
    for (const std::u16string &line : lines)
        order.push_back(FileNameOf(line));
    const std::vector<std::u16string_view> expected = {
        u"A.gg",   u"a.gg",  u"B.sms",  u"b.sms",  u"b 1.sms", u"b0.gg",
        u"b00.gg", u"b1.gg", u"B2.sms", u"b2.sms", u"b02.sms", u"b10.sms"};
    CHECK(order == expected);

    // Texts equal under the case-free, numeric rule still have an order of their own.
    CHECK(GameEntryLess(u"x01", u"x1"));
    CHECK_FALSE(GameEntryLess(u"x1", u"x01"));
}

TEST_CASE("the order is a strict total order over names full of traps")
{
    // Digits with leading zeros, letters whose folding changes length or meaning, blanks,
    // punctuation, a surrogate pair and surrogates without their other half.
    const std::u16string alphabet[] = {
        u"0",      u"00",     u"1",          u"01",         u"9",      u"10",     u"a",
        u"A",      u"k",      u"K",          u"\u212A",     u"s",      u"S",      u"\u017F",
        u"\u00DF", u"\u1E9E", u"ss",         u"i",          u"I",      u"\u0130", u"\u0131",
        u"\u03C2", u"\u03C3", u"\u03A3",     u" ",          u"  ",     u".",      u"-",
        u"_",      u"(",      u"\U00010400", u"\U00010428", u"\uFFFD", u"\xDCE9", u"\xD83D",
        u"\u00E9", u"\u00C9", u"e\u0301"};
    std::mt19937 random(20261213);
    auto randomName = [&]
    {
        std::u16string name;
        const int parts = 1 + int(random() % 6);
        for (int p = 0; p < parts; ++p)
            name += alphabet[random() % std::size(alphabet)];
        return name;
    };
    std::vector<std::u16string> names;
    for (int i = 0; i < 160; ++i)
        names.push_back(randomName());
    // Some equal texts and some that differ in one place only.
    for (int i = 0; i < 40; ++i)
    {
        std::u16string copy = names[random() % names.size()];
        if (i % 2)
            copy += alphabet[random() % std::size(alphabet)];
        names.push_back(copy);
    }

    const std::size_t n = names.size();
    std::vector<std::vector<char>> less(n, std::vector<char>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            less[i][j] = GameEntryLess(names[i], names[j]);

    int failures = 0;
    for (std::size_t i = 0; i < n && failures < 5; ++i)
    {
        if (less[i][i])
        {
            ++failures;
            FAIL_CHECK("not irreflexive: " << test_support::Printable(names[i]));
        }
        for (std::size_t j = 0; j < n; ++j)
        {
            if (less[i][j] && less[j][i])
            {
                ++failures;
                FAIL_CHECK("not antisymmetric: " << test_support::Printable(names[i]) << " | "
                                                 << test_support::Printable(names[j]));
            }
            // Total: two different texts are always ordered one way or the other.
            if (names[i] != names[j] && !less[i][j] && !less[j][i])
            {
                ++failures;
                FAIL_CHECK("not total: " << test_support::Printable(names[i]) << " | "
                                         << test_support::Printable(names[j]));
            }
            if (!less[i][j])
                continue;
            for (std::size_t k = 0; k < n; ++k)
                if (less[j][k] && !less[i][k])
                {
                    ++failures;
                    FAIL_CHECK("not transitive: " << test_support::Printable(names[i]) << " < "
                                                  << test_support::Printable(names[j]) << " < "
                                                  << test_support::Printable(names[k]));
                }
        }
    }
    CHECK(failures == 0);

    std::vector<std::u16string> sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return GameEntryLess(a, b); });
    CHECK(std::is_sorted(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &b) { return GameEntryLess(a, b); }));
}
