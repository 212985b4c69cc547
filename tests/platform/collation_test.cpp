// The platform's collator: its keys order texts exactly as it compares them itself.
#include "platform/collation.h"

#include <random>
#include <string>

#include "support/collation_oracle.h"
#include "support/doctest_text.h"

namespace
{

#ifdef _WIN32
constexpr bool OnWindows = true;
#else
constexpr bool OnWindows = false;
#endif

// What troubles collations: apostrophes, hyphens, letters some languages read as one, accents,
// case, Thai vowels written before their consonant, digits, blanks.
const std::u16string_view pieces[] = {
    u"'",      u"\u2019", u"-",      u"\u2010", u"ch",     u"Ch",     u"CH",      u"c",
    u"h",      u"aa",     u"Aa",     u"a",      u"A",      u"K'",     u"k'",      u"K",
    u"l",      u"q",      u"o",      u"z",      u"\u00E9", u"\u00C9", u"e\u0301", u"e",
    u"\u00E4", u"\u00E5", u"\u00F8", u"\u00E6", u"\u010D", u"\u0159", u"\u00FC",  u"0",
    u"00",     u"1",      u"01",     u"007",    u"9",      u"10",     u" ",       u".",
    u"\u0E01", u"\u0E40", u"\u0E02", u"\u0E48", u"(",      u"_"};

std::u16string randomText(std::mt19937 &random, int mostPieces)
{
    std::u16string text;
    for (int p = 1 + int(random() % unsigned(mostPieces)); p > 0; --p)
        text += pieces[random() % std::size(pieces)];
    return text;
}

}  // namespace

TEST_CASE("the platform's sort keys order texts as its collator does")
{
    oracle::OrderedBy english(OnWindows ? "" : "en_US");
    const platform::Collator collator;
    std::mt19937 random(4711);
    int disagreements = 0;
    for (int pair = 0; pair < 20000 && disagreements < 5; ++pair)
    {
        const std::u16string a = randomText(random, 5);
        const std::u16string b = pair % 5 ? randomText(random, 5) : a + randomText(random, 1);
        std::string keyA;
        std::string keyB;
        collator.appendSortKey(a, keyA);
        collator.appendSortKey(b, keyB);
        // One zero byte, at the end: keys written one after another still compare one by one.
        REQUIRE(keyA.find('\0') == keyA.size() - 1);
        REQUIRE(keyB.find('\0') == keyB.size() - 1);
        const int byKeys = keyA.compare(keyB) < 0 ? -1 : (keyA == keyB ? 0 : 1);
        const int itself = oracle::Collate(a, b);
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
