// The platform's collator: its keys order texts exactly as it compares them itself.
#include "platform/collation.h"

#include <random>
#include <string>

#include "support/collation_oracle.h"
#include "support/doctest_text.h"

using oracle::OnWindows;

TEST_CASE("the platform's sort keys order texts as its collator does")
{
    // The language is set before the collator is made, because the collator takes the one the
    // environment names at that moment. On Windows an empty name is given, since the collator
    // there follows the user's locale.
    oracle::OrderedBy english(OnWindows ? "" : "en_US");
    const platform::Collator collator;
    // A fixed seed draws the same texts on every run, so a reported disagreement can be
    // reproduced.
    std::mt19937 random(4711);
    int disagreements = 0;
    // Stops after five disagreements, so that a broken collator reports a few pairs rather than
    // thousands.
    for (int pair = 0; pair < 20000 && disagreements < 5; ++pair)
    {
        const std::u16string a = oracle::RandomText(random, 5);
        // Every fifth pair (pairs 0, 5, 10, ...) makes b the text a followed by one more random
        // character, so a text and its own extension are compared too. The other pairs draw b
        // independently.
        const std::u16string b =
            pair % 5 ? oracle::RandomText(random, 5) : a + oracle::RandomText(random, 1);
        std::string keyA;
        std::string keyB;
        collator.appendSortKey(a, keyA);
        collator.appendSortKey(b, keyB);
        // One zero byte, at the end: keys written one after another still compare one by one.
        REQUIRE(keyA.find('\0') == keyA.size() - 1);
        REQUIRE(keyB.find('\0') == keyB.size() - 1);
        // Turns the byte comparison of the two keys into -1, 0 or 1.
        const int byKeys = keyA.compare(keyB) < 0 ? -1 : (keyA == keyB ? 0 : 1);
        const int itself = oracle::Collate(a, b);
        // Reduces the collator's answer to its sign, so that a result such as -7 compares as -1
        // and 3 as 1.
        if (byKeys != (itself > 0) - (itself < 0))
        {
            ++disagreements;
            FAIL_CHECK("keys " << byKeys << ", collator " << itself << ": "
                               << test_support::Printable(a) << " | "
                               << test_support::Printable(b));
        }
    }
    CHECK(disagreements == 0);
}

TEST_CASE("the language is the one the environment names when the collator is made")
{
    if (OnWindows)
    {
        MESSAGE("Windows orders by the user's locale alone");
        return;
    }
    // Swedish puts \u00E4 after z; English beside a.
    std::string english;
    std::string swedish;
    {
        oracle::OrderedBy language("en_US");
        const platform::Collator collator;
        collator.appendSortKey(u"\u00E4", english);
        std::string z;
        collator.appendSortKey(u"z", z);
        // Keys compare as plain byte strings, which the first test shows agree with the collator
        // itself.
        CHECK(english < z);
    }
    {
        oracle::OrderedBy language("sv_SE");
        const platform::Collator collator;
        collator.appendSortKey(u"\u00E4", swedish);
        std::string z;
        collator.appendSortKey(u"z", z);
        CHECK(swedish > z);
    }
}

TEST_CASE("a text starts with the same letters whatever their case and accents")
{
    oracle::OrderedBy english(OnWindows ? "" : "en_US");
    const platform::Collator collator;
    struct Row
    {
        std::u16string_view text;
        std::u16string_view start;
        bool starts;
    };
    const Row rows[] = {
        {u"\u00C9clair", u"e", true},
        {u"\u00C9clair", u"E", true},
        {u"\u00C9clair", u"\u00E9c", true},
        {u"eclair", u"\u00C9", true},
        {u"\u00C9clair", u"ed", false},
        {u"\u00C5ngstr\u00F6m", u"angs", true},
        {u"\u1ED6 Vi\u1EC7t", u"o v", true},
        {u"\u1ED6 Vi\u1EC7t", u"\u1ED7 vie", true},
        {u"Castle Quest", u"castle q", true},
        {u"Castle Quest", u"c", true},
        {u"Castle Quest", u"castle quest 2", false},
        {u"Racer", u"c", false},
        {u"Racer", u"", true},
        {u"", u"r", false},
    };
    for (const Row &row : rows)
    {
        CAPTURE(test_support::Printable(row.text));
        CAPTURE(test_support::Printable(row.start));
        // An empty start matches every text, and an empty text starts with no letter, as the last
        // two rows require.
        CHECK(collator.startOf(row.start).of(row.text) == row.starts);
    }
}

TEST_CASE("the user's language decides which letters are the same at the start")
{
    if (OnWindows)
    {
        MESSAGE("Windows compares by the user's locale alone");
        return;
    }
    // Swedish has \u00C5 as a letter of its own, after z; English reads it as an A.
    for (const auto &[language, starts] : {std::pair<const char *, bool>{"en_US", true},
                                           {"sv_SE", false}})
    {
        oracle::OrderedBy chosen(language);
        const platform::Collator collator;
        const bool expected = starts;
        const std::string named = language;
        CAPTURE(named);
        CHECK(collator.startOf(u"a").of(u"\u00C5ngstr\u00F6m") == expected);
        // The same letter in another case matches in either language; only the plain a depends on
        // the language.
        CHECK(collator.startOf(u"\u00E5").of(u"\u00C5ngstr\u00F6m"));
    }
}
