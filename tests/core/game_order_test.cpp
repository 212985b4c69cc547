#include "catalogue/game_order.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "catalogue/game_entry.h"
#include "support/collation_oracle.h"
#include "support/doctest_text.h"
#include "tables/name_order.h"

using oracle::OnWindows;
using oracle::OrderedBy;

namespace
{

std::vector<std::u16string> fileNamesOf(const GameLines &lines)
{
    std::vector<std::u16string> names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    return names;
}

GameLines linesOf(std::initializer_list<std::u16string_view> names)
{
    GameLines lines;
    for (const std::u16string_view name : names)
        lines.push_back(name == NoGamesLine ? std::u16string(name) : MakeGameEntry(name));
    return lines;
}

// The names sorted as the list sorts them, whatever order they came in.
void checkOrder(std::initializer_list<std::u16string_view> names)
{
    const GameLines expected = linesOf(names);
    GameLines lines = expected;
    for (int round = 0; round < 3; ++round)
    {
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
        if (round == 1)
            std::reverse(lines.begin(), lines.end());
        GameLines sorted = lines;
        SortGameLines(sorted);
        CHECK(fileNamesOf(sorted) == fileNamesOf(expected));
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
    OrderedBy english("en_US");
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

TEST_CASE("languages that read two letters as one" * doctest::skip(OnWindows))
{
    {
        OrderedBy czech("cs_CZ");
        checkOrders({{"Czech: ch after h", {u"Hrad.sms", u"Chata.sms", u"Ivan.sms"}}});
    }
    {
        OrderedBy danish("da_DK");
        checkOrders({{"Danish: aa after z", {u"Zebra.sms", u"\u00C6ble.gg", u"Aarhus.sms"}}});
    }
    {
        // Kalaallisut reads K' as one letter, after q. Plain ASCII and accented names once
        // came out in no order at all here: each pair was compared in its own way.
        OrderedBy kalaallisut("kl_GL");
        checkOrders({{"Kalaallisut: K' after q", {u"l.sms", u"m\u00E9.sms", u"K'.sms"}},
                     {"K'a after O", {u"O.sms", u"Qa.gg", u"K'a.sms"}}});
    }
}

TEST_CASE("the list order, case by case")
{
    OrderedBy english("en_US");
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
        {"leading zeros do not make a number larger", u"Game 0009.sms", u"Game 10.sms"},
        {"zero before one", u"Game 000.sms", u"Game 1.sms"},
        {"a blank at the end of the shown name is not shown", u"Game .sms", u"Game 1.sms"},
        {"an empty shown name first", u".sms", u"0.sms"},
        {"the Kelvin sign is a K", u"\u212Aid a.sms", u"kid b.sms"},
        {"final sigma is a sigma", u"\u03BF\u03C2 a.gg", u"\u03BF\u03C3 b.gg"},
        {"letters beyond the first plane by their case-free value", u"\U00010400 a.sms",
         u"\U00010428 b.sms"},
        {"Latin before Greek before Cyrillic", u"Zebra.sms", u"\u0395\u03BB\u03BB\u03AC\u03C2.gg"},
    };
    for (const OrderCase &row : orderCases)
    {
        INFO(std::string(row.what));
        const GameLines expected = linesOf({row.first, row.second});
        GameLines lines = {expected[1], expected[0]};
        SortGameLines(lines);
        CHECK(lines == expected);
        SortGameLines(lines);
        CHECK(lines == expected);
    }
}

TEST_CASE("numbers of any length count by value, past what one length byte holds")
{
    // The shown names are alike (the first 45 letters): the file names' numbers decide. 256 and
    // 300 digits differ only in the length's lowest byte.
    const std::u16string shown(45, u'A');
    const std::u16string numbers[] = {
        std::u16string(253, u'9'),        u"1" + std::u16string(253, u'0'),
        std::u16string(254, u'9'),        u"1" + std::u16string(254, u'0'),
        u"2" + std::u16string(254, u'0'), std::u16string(256, u'9'),
        u"1" + std::u16string(299, u'0'), std::u16string(300, u'7')};
    GameLines expected;
    for (const std::u16string &number : numbers)
        expected.push_back(MakeGameEntry(shown + number + u".sms"));
    for (int round = 0; round < 4; ++round)
    {
        GameLines lines = expected;
        std::rotate(lines.begin(), lines.begin() + round, lines.end());
        std::reverse(lines.begin(), lines.end());
        SortGameLines(lines);
        CHECK(lines == expected);
    }
}

TEST_CASE("the same three names in any order give one order")
{
    // Once a cycle in Kalaallisut: K' before l by one rule, l before mé and mé before K' by
    // another. Every order of the input must give the collator's order.
    OrderedBy kalaallisut(OnWindows ? "" : "kl_GL");
    GameLines lines = linesOf({u"K'.sms", u"l.sms", u"m\u00E9.sms"});
    GameLines expected = lines;
    std::sort(expected.begin(), expected.end(), oracle::LineLess);
    std::sort(lines.begin(), lines.end());
    do
    {
        GameLines sorted = lines;
        SortGameLines(sorted);
        CHECK(sorted == expected);
    } while (std::next_permutation(lines.begin(), lines.end()));
}

TEST_CASE("the list order is the collator's, run by run, in every language")
{
    const std::string_view languages[] = {"en_US", "de_DE", "sv_SE", "da_DK",
                                          "cs_CZ", "th_TH", "kl_GL"};
    std::mt19937 random(20261213);
    for (const std::string_view language : languages)
    {
        if (OnWindows && language != "en_US")
            continue;
        INFO(std::string(OnWindows ? "the user's own" : language));
        OrderedBy ordered(OnWindows ? "" : language);
        REQUIRE(ordered.chosen);
        for (int round = 0; round < 4; ++round)
        {
            GameLines lines;
            for (int i = 0; i < 300; ++i)
            {
                lines.push_back(
                    MakeGameEntry(oracle::RandomText(random, 6) + (i % 3 ? u".sms" : u".gg")));
            }
            lines.push_back(std::u16string(NoGamesLine));
            lines.push_back(lines[17]);  // the same line twice
            lines.push_back(MakeGameEntry(u"Ab\u00E7d.sms"));
            lines.push_back(MakeGameEntry(u"ABCD.SMS"));
            GameLines expected = lines;
            std::stable_sort(expected.begin(), expected.end(), oracle::LineLess);
            SortGameLines(lines);
            CHECK(lines == expected);
        }
    }
}

namespace
{

// A collator whose keys hold zero and one bytes anywhere, are often the start of one another and
// end in no zero byte: each letter has the bytes of this table, a blank none at all.
std::string awkwardKey(std::u16string_view text)
{
    std::string key;
    for (const char16_t c : text)
    {
        switch (c)
        {
            case u'a':
                key += std::string("\x00", 1);
                break;
            case u'b':
                key += std::string("\x00\x00", 2);
                break;
            case u'c':
                key += std::string("\x00\x01", 2);
                break;
            case u'd':
                key += std::string("\x01", 1);
                break;
            case u'e':
                key += std::string("\x01\x00\x02", 3);
                break;
            case u'f':
                key += std::string("\x02", 1);
                break;
            case u'g':  // what a run before a number ends with
                key += std::string("\x00\x03", 2);
                break;
            case u'0':
                key += std::string("\x00\x03", 2);
                break;
            case u' ':
                break;
            default:
                key += char(c & 0x7F);
                break;
        }
    }
    return key;
}

int compareAwkwardKeys(std::u16string_view a, std::u16string_view b)
{
    const std::string x = awkwardKey(a);
    const std::string y = awkwardKey(b);
    // As unsigned bytes, the start of another first: std::string compares chars as unsigned.
    return x.compare(y);
}

}  // namespace

TEST_CASE("keys with zero bytes inside, or that begin others, still order item by item")
{
    const TextKeyFn textKey = [](std::u16string_view text, std::string &key)
    { key += awkwardKey(text); };
    const std::u16string_view letters[] = {u"a", u"b", u"c", u"d", u"e",  u"f", u"g",
                                           u" ", u"0", u"1", u"2", u"10", u"x"};
    std::mt19937 random(2812);
    for (int round = 0; round < 200; ++round)
    {
        GameLines lines;
        for (int i = 0; i < 40; ++i)
        {
            std::u16string name;
            for (int p = 1 + int(random() % 6); p > 0; --p)
                name += letters[random() % std::size(letters)];
            lines.push_back(MakeGameEntry(name + (i % 2 ? u".sms" : u".gg")));
        }
        GameLines expected = lines;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const std::u16string &x, const std::u16string &y)
                         { return oracle::LineLessBy(x, y, compareAwkwardKeys); });
        SortGameLines(lines, textKey);
        REQUIRE(lines == expected);
    }

    // A key that is the start of another comes first, whatever the next item's bytes: "a" (00)
    // before "b" (00 00), "d" (01) before "e" (01 00 02); and a zero byte inside a key is no end:
    // the run before "5" is keyed as "0" (00 03), the start of "ga" (00 03 00), so "5" comes
    // first, though its number's bytes (01 05) are above the 00 that follows in "ga".
    struct Row
    {
        std::u16string_view first;
        std::u16string_view second;
    };
    for (const Row row : {Row{u"a.gg", u"b.gg"}, Row{u"d.sms", u"e.sms"}, Row{u"b.gg", u"a 9.gg"},
                          Row{u"a 1.sms", u"c.sms"}, Row{u"a.gg", u"a 1.gg"},
                          Row{u"5.gg", u"ga.gg"}, Row{u"x5.sms", u"xga.sms"}})
    {
        CAPTURE(row.first);
        GameLines lines = {MakeGameEntry(row.second), MakeGameEntry(row.first)};
        SortGameLines(lines, textKey);
        CHECK(fileNamesOf(lines) ==
              std::vector<std::u16string>{std::u16string(row.first), std::u16string(row.second)});
    }
}

TEST_CASE("a run that ends a name and the same run before a number keep keys of their own")
{
    // Many stems, each with every letter after it, with a number after it, and alone. The last
    // key made for a run is kept in one of a few hundred places, so some of these runs of one
    // length and one start meet in one place, one after the other.
    const TextKeyFn textKey = [](std::u16string_view text, std::string &key)
    {
        for (const char16_t c : text)
            key.push_back(char(c));
    };
    const auto compareUnits = [](std::u16string_view a, std::u16string_view b)
    { return a.compare(b); };
    std::mt19937 random(4711);
    GameLines lines;
    for (int stem = 0; stem < 2000; ++stem)
    {
        std::u16string name;
        for (int k = 0; k < 3; ++k)
            name += char16_t(u'a' + random() % 26);
        for (char16_t last = u'a'; last <= u'z'; ++last)
            lines.push_back(MakeGameEntry(name + last + u".sms"));
        lines.push_back(MakeGameEntry(name + u"1.sms"));
        lines.push_back(MakeGameEntry(name + u".sms"));
    }
    GameLines expected = lines;
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const std::u16string &x, const std::u16string &y)
                     { return oracle::LineLessBy(x, y, compareUnits); });
    SortGameLines(lines, textKey);
    CHECK(lines == expected);
}

TEST_CASE("typing finds the next line whose name starts with the letters typed")
{
    const GameLines lines = {MakeGameEntry(u"Castle Quest.sms"), MakeGameEntry(u"\u00C9clair.sms"),
                             MakeGameEntry(u"Game 2.sms"), MakeGameEntry(u"Racer.sms"),
                             MakeGameEntry(u"Rally.gg")};
    struct Row
    {
        std::u16string_view typed;
        std::size_t from;
        bool roundAgain;
        std::optional<std::size_t> found;
    };
    const Row rows[] = {
        {u"e", 0, true, 1},   // accents and case aside
        {u"r", 0, true, 3},   // the first from where the search starts
        {u"r", 4, true, 4},   // that line itself counts
        {u"rac", 4, true, 3},  // round to the top again
        {u"rac", 4, false, std::nullopt},
        {u"rally", 0, true, 4},  // more letters narrow it
        {u"q", 0, true, std::nullopt},
        {u"g", 9, true, 2},  // from beyond the end: round from the top
    };
    for (const Row &row : rows)
    {
        CAPTURE(test_support::Printable(row.typed));
        const std::size_t from = row.from;
        CAPTURE(from);
        CHECK(LineTypedFor(lines, row.typed, row.from, row.roundAgain) == row.found);
    }
    CHECK(LineTypedFor({}, u"a", 0, true) == std::nullopt);
}
