#include "catalogue/game_order.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "catalogue/game_entry.h"
#include "core/test_support.h"
#include "platform/collation.h"
#include "tables/name_order.h"

namespace
{

#ifdef _WIN32
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif

// Orders by language while alive, by the user's own again afterwards.
struct OrderedBy
{
    explicit OrderedBy(std::string_view language) { platform::SetCollationLanguage(language); }
    ~OrderedBy() { platform::SetCollationLanguage({}); }
};

std::vector<std::u16string> fileNamesOf(const std::vector<std::u16string> &lines)
{
    std::vector<std::u16string> names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    return names;
}

// The names sorted as the list sorts them, whatever order they came in.
void checkOrder(std::initializer_list<std::u16string_view> names)
{
    const std::vector<std::u16string> expected(names.begin(), names.end());
    std::vector<std::u16string> lines;
    for (const std::u16string_view name : names)
        lines.push_back(MakeGameEntry(name));
    for (int round = 0; round < 3; ++round)
    {
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
        if (round == 1)
            std::reverse(lines.begin(), lines.end());
        std::vector<std::u16string> sorted = lines;
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto &a, const auto &b) { return GameEntryLess(a, b); });
        CHECK(fileNamesOf(sorted) == expected);
    }
}

void checkOrders(std::initializer_list<NameOrderRow> rows)
{
    for (const NameOrderRow &row : rows)
    {
        INFO(std::string(row.what));
        checkOrder(row.names);
    }
}

}  // namespace

TEST_CASE("the list order in English")
{
    OrderedBy english("en-US");
    for (const NameOrderRow &row : EnglishOrder)
    {
        INFO(std::string(row.what));
        checkOrder(row.names);
    }
}

// Wine orders every language alike; Windows' own collation is the user's.
TEST_CASE("the list order in German" * doctest::skip(OnWindows))
{
    OrderedBy german("de_DE");
    checkOrders({
        {"umlauts beside their base letter",
         {u"Arger.gg", u"\u00C4rger.gg", u"Argez.gg", u"\u00D6l.sms", u"Otto.sms"}},
        {"an umlaut counts only where all else is equal",
         {u"Bar.sms", u"B\u00E4r.sms", u"Barde.sms"}},
        {"case ignored, numbers by value",
         {u"\u00FCber 2.sms", u"\u00DCber 10.sms", u"\u00FCberall.gg"}},
    });
}

TEST_CASE("the list order in Swedish" * doctest::skip(OnWindows))
{
    OrderedBy swedish("sv_SE");
    checkOrders({
        {"\u00E5, \u00E4 and \u00F6 after z",
         {u"Arger.gg", u"Argez.gg", u"Zebra.sms", u"\u00C5sa.sms", u"\u00C4rger.gg",
          u"\u00D6l.sms"}},
        {"other accents beside their base letter", {u"Emile.sms", u"\u00C9mile.sms", u"emilf.sms"}},
    });
}

TEST_CASE("a language that reads two letters as one is asked every time" * doctest::skip(OnWindows))
{
    OrderedBy czech("cs_CZ");
    CHECK_FALSE(AsciiTakesTheShortWay(u'a'));
    checkOrders({{"ch after h", {u"Hrad.sms", u"Chata.sms", u"Ivan.sms"}}});
}

TEST_CASE("plain ASCII ordered the short way agrees with the collator")
{
    // Letters, blanks and punctuation, no digits: one run of text, compared whole.
    const std::u16string_view alphabet = u" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~AaBbCcHhIiOoSsVvWwZz";
    for (const std::string_view language : {"en-US", "de-DE", "sv-SE"})
    {
        if (OnWindows && language != "en-US")
            continue;
        INFO(std::string(language));
        OrderedBy ordered(language);
        CHECK(AsciiTakesTheShortWay(u'a'));
        CHECK(AsciiTakesTheShortWay(u' '));
        std::mt19937 random(20261213);
        auto randomText = [&]
        {
            std::u16string text;
            for (int length = 1 + int(random() % 6); length > 0; --length)
                text.push_back(alphabet[random() % alphabet.size()]);
            return text;
        };
        int disagreements = 0;
        for (int pair = 0; pair < 20000 && disagreements < 5; ++pair)
        {
            const std::u16string a = randomText();
            const std::u16string b = pair % 4 ? randomText() : a.substr(0, a.size() / 2);
            const int shortWay = CompareNames(a, b);
            const int collator = platform::CollateTexts(a, b);
            if ((shortWay > 0) - (shortWay < 0) != (collator > 0) - (collator < 0))
            {
                ++disagreements;
                FAIL_CHECK("short way " << shortWay << ", collator " << collator << ": "
                                        << test_support::Printable(a) << " | "
                                        << test_support::Printable(b));
            }
        }
        CHECK(disagreements == 0);
    }
}

TEST_CASE("the list order, case by case")
{
    OrderedBy english("en-US");
    struct OrderCase
    {
        const char *what;
        std::u16string_view first;  // file names, or the placeholder
        std::u16string_view second;
    };
    const OrderCase orderCases[] = {
        {"case-equal names fall back to the exact text", u"CASTLE.sms", u"Castle.sms"},
        {"placeholder after a digit", u"1942.sms", NoGamesLine},
        {"long numbers by value", u"Game 99999999999999999999.sms",
         u"Game 100000000000000000000.sms"},
        {"a blank at the end of the shown name is not shown", u"Game .sms", u"Game 1.sms"},
        {"the Kelvin sign is a K", u"\u212Aid a.sms", u"kid b.sms"},
        {"final sigma is a sigma", u"\u03BF\u03C2 a.gg", u"\u03BF\u03C3 b.gg"},
        {"letters beyond the first plane by their case-free value", u"\U00010400 a.sms",
         u"\U00010428 b.sms"},
        {"Latin before Greek before Cyrillic", u"Zebra.sms", u"\u0395\u03BB\u03BB\u03AC\u03C2.gg"},
    };
    for (const OrderCase &row : orderCases)
    {
        INFO(std::string(row.what));
        const std::u16string a =
            row.first == NoGamesLine ? std::u16string(row.first) : MakeGameEntry(row.first);
        const std::u16string b =
            row.second == NoGamesLine ? std::u16string(row.second) : MakeGameEntry(row.second);
        CHECK(GameEntryLess(a, b));
        CHECK_FALSE(GameEntryLess(b, a));
        CHECK_FALSE(GameEntryLess(a, a));
    }
}

TEST_CASE("the order is a strict total order over names full of traps")
{
    // Digits with leading zeros, letters whose folding changes length or meaning, blanks,
    // punctuation, digits beyond ASCII, a surrogate pair and surrogates without their other
    // half, in the user's language, whatever it is.
    const std::u16string alphabet[] = {
        u"0",      u"00",     u"1",          u"01",         u"9",      u"10",     u"a",
        u"A",      u"k",      u"K",          u"\u212A",     u"s",      u"S",      u"\u017F",
        u"\u00DF", u"\u1E9E", u"ss",         u"i",          u"I",      u"\u0130", u"\u0131",
        u"\u03C2", u"\u03C3", u"\u03A3",     u" ",          u"  ",     u".",      u"-",
        u"_",      u"(",      u"\U00010400", u"\U00010428", u"\uFFFD", u"\xDCE9", u"\xD83D",
        u"\u00E9", u"\u00C9", u"e\u0301",    u"\uFF10",     u"\uFF11", u"\u0663", u"ch",
        u"\u00E4", u"'"};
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
        names.push_back(MakeGameEntry(randomName() + (i % 2 ? u".sms" : u".gg")));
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
}

TEST_CASE("sorting a folder's lines gives the order the comparison gives")
{
    // Mostly plain ASCII, as collections are, with accents, other scripts and traps among them.
    const std::u16string_view parts[] = {
        u"Sonic",  u"Castle", u"racer", u"RACER",  u" ",  u"  ",     u"(Europe)",  u"[",
        u"]",      u"-",      u"'",     u"2",      u"10", u"007",    u"0",         u"\u00C9",
        u"\u00E4", u"\u0395", u"ch",    u"\uFF11", u"\t", u"\xDCE9", u"\U0001F680"};
    for (const std::string_view language : {"", "en-US"})
    {
        INFO(std::string(language));
        OrderedBy ordered(language);
        std::mt19937 random(4711);
        GameLines lines;
        for (int i = 0; i < 3000; ++i)
        {
            std::u16string name;
            for (int p = 1 + int(random() % 5); p > 0; --p)
                name += parts[random() % std::size(parts)];
            lines.push_back(MakeGameEntry(name + (i % 3 ? u".sms" : u".GG")));
        }
        lines.push_back(std::u16string(NoGamesLine));
        lines.push_back(lines[17]);  // the same line twice
        GameLines expected = lines;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto &a, const auto &b) { return GameEntryLess(a, b); });
        SortGameLines(lines);
        CHECK(lines == expected);
        // The short way for plain ASCII lines orders them as names compared run by run do.
        CHECK(std::is_sorted(lines.begin(), lines.end(),
                             [](const std::u16string &a, const std::u16string &b)
                             {
                                 if (const int r = CompareNames(ShownNameOf(a), ShownNameOf(b)))
                                     return r < 0;
                                 if (const int r = CompareNames(FileNameOf(a), FileNameOf(b)))
                                     return r < 0;
                                 return a < b;
                             }));
    }
}
