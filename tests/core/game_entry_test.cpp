/*
 * Tests the game list's lines. MakeGameEntry puts the display name (the file name without its
 * extension), padded or cut to GameNameWidth code units, before the whole file name. FileNameOf,
 * SystemTagOf and ShownNameOf read these parts back. ShownText replaces lone surrogates with
 * U+FFFD, and ShownName also replaces control characters and line separators so that a name stays
 * on one line. ListTextOf gives what the list draws for a line.
 */
#include "catalogue/game_entry.h"

#include "support/doctest_text.h"
#include "text/utf16.h"

namespace
{

struct EntryCase
{
    const char *what;
    std::u16string_view fileName;
    std::u16string_view displayName;
    std::u16string_view systemTag;
};

// The display name keeps the file's text exactly, blanks and shell characters included; only a
// lower-case .gg gives the GG tag, and every other case of it gives SMS.
const EntryCase entryCases[] = {
    {"master system image", u"Castle.sms", u"Castle", u"SMS"},
    {"game gear image", u"Racer.gg", u"Racer", u"GG"},
    {"upper-case GG keeps three off, tag SMS", u"RACER.GG", u"RACER", u"SMS"},
    {"mixed-case sms", u"Puzzle.SmS", u"Puzzle", u"SMS"},
    {"mixed-case gg is no GG", u"Racer.gG", u"Racer", u"SMS"},
    {"name is only the extension", u".sms", u"", u"SMS"},
    {"leading blank kept", u" Castle.sms", u" Castle", u"SMS"},
    {"blanks inside", u"Sonic  2 (J).gg", u"Sonic  2 (J)", u"GG"},
    {"shell characters", u"a;b$(c)`d`&&e|f.sms", u"a;b$(c)`d`&&e|f", u"SMS"},
    {"quotes", u"Say \"hi\" 'x'.gg", u"Say \"hi\" 'x'", u"GG"},
    {"non-ASCII letters", u"\u00D6k\u00F6 \u00C4rmel.sms", u"\u00D6k\u00F6 \u00C4rmel", u"SMS"},
    {"emoji counts two code units", u"Go \U0001F680.gg", u"Go \U0001F680", u"GG"},
    {"a byte that was no UTF-8", u"Caf\xDCE9.sms", u"Caf\xDCE9", u"SMS"},
    {"exactly 45 characters", u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.sms",
     u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", u"SMS"},
};

}  // namespace

TEST_CASE("a file name gives its line, and the line gives back name and system")
{
    for (const EntryCase &row : entryCases)
    {
        CAPTURE(row.what);
        const std::u16string line = MakeGameEntry(row.fileName);
        // A line is always the column width plus the whole file name: Castle.sms gives 45 + 10 =
        // 55 code units.
        CHECK(line.size() == GameNameWidth + row.fileName.size());
        CHECK(line.substr(0, row.displayName.size()) == row.displayName);
        CHECK(line.substr(row.displayName.size(), GameNameWidth - row.displayName.size()) ==
              std::u16string(GameNameWidth - row.displayName.size(), u' '));
        CHECK(FileNameOf(line) == row.fileName);
        CHECK(SystemTagOf(line) == row.systemTag);
        // ShownNameOf drops the padding, and with it any blanks that end the display name itself.
        CHECK(ShownNameOf(line) ==
              row.displayName.substr(0, row.displayName.find_last_not_of(u' ') + 1));
    }
}

TEST_CASE("Castle.sms is Castle, 39 blanks, Castle.sms")
{
    // The 6 letters of Castle plus 39 blanks fill the 45-unit column.
    CHECK(MakeGameEntry(u"Castle.sms") == u"Castle" + std::u16string(39, u' ') + u"Castle.sms");
}

TEST_CASE("a display name longer than the column is cut to it")
{
    const std::u16string fileName = std::u16string(60, u'L') + u".gg";
    const std::u16string line = MakeGameEntry(fileName);
    // The 60 letters are cut to 45, so the file name follows with no blank in between.
    CHECK(line == std::u16string(45, u'L') + fileName);
    CHECK(FileNameOf(line) == fileName);
    CHECK(SystemTagOf(line) == u"GG");
    CHECK(ShownNameOf(line) == std::u16string(45, u'L'));
}

TEST_CASE("the cut never splits a surrogate pair")
{
    // 44 letters then the rocket: its second half would be the 46th code unit.
    const std::u16string fileName = std::u16string(44, u'a') + u"\U0001F680b.sms";
    const std::u16string line = MakeGameEntry(fileName);
    // Taking the rocket's pair would run past the column's end, so the whole pair is left out and
    // a blank fills its place.
    CHECK(line.substr(0, GameNameWidth) == std::u16string(44, u'a') + u' ');
    CHECK(FileNameOf(line) == fileName);
}

TEST_CASE("a line without a file name reads back empty and as SMS")
{
    // The placeholder, an empty line and a line exactly the column's width: none reaches past the
    // column, so none holds a file name.
    for (const std::u16string_view line :
         {NoGamesLine, std::u16string_view(),
          std::u16string_view(u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx")})
    {
        CAPTURE(line);
        CHECK(FileNameOf(line).empty());
        CHECK(SystemTagOf(line) == u"SMS");
    }
    // At 21 units the placeholder is shorter than the column.
    CHECK(NoGamesLine.size() == 21);
    CHECK(ShownNameOf(NoGamesLine) == NoGamesLine);
}

TEST_CASE("only surrogates without their other half are shown as the replacement character")
{
    // The rocket's pair is kept whole; only the lone low surrogate is replaced.
    CHECK(ShownText(u"Caf\xDCE9 \U0001F680.sms") == u"Caf\uFFFD \U0001F680.sms");
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    CHECK(ShownText(loneHigh) == u"a\uFFFDb");
    const char16_t trailingHigh[] = {u'a', 0xD83D, 0};
    // A high surrogate at the very end has no partner either.
    CHECK(ShownText(trailingHigh) == u"a\uFFFD");
    CHECK(ShownText(u"plain") == u"plain");
    // Line breaks stay in a message.
    CHECK(ShownText(u"one\r\ntwo") == u"one\r\ntwo");
}

TEST_CASE("a name is shown on one line: control characters and separators stand in")
{
    // Unlike ShownText, ShownName replaces line breaks as well.
    CHECK(ShownName(u"Two\nLines\r.sms") == u"Two\uFFFDLines\uFFFD.sms");
    CHECK(ShownName(u"a\u2028b\u2029c\u0085d\u007F\u0001\te") ==
          u"a\uFFFDb\uFFFDc\uFFFDd\uFFFD\uFFFD\uFFFDe");
    CHECK(ShownName(u"Caf\xDCE9 \U0001F680 \u00A0ok") == u"Caf\uFFFD \U0001F680 \u00A0ok");
    // The edges of the C1 controls, and a control that comes first.
    CHECK(ShownName(u"\u007E\u0080\u009F\u00A0") == u"\u007E\uFFFD\uFFFD\u00A0");
    CHECK(ShownName(u"\u001Fx") == u"\uFFFDx");
}

TEST_CASE("the list draws a line's name on one line, without the padding and the file name")
{
    // The line break in the name is replaced here too, after the padding and the file name are
    // gone.
    CHECK(ListTextOf(MakeGameEntry(u"Two\nLines.sms")) == u"Two\uFFFDLines");
    CHECK(ListTextOf(MakeGameEntry(u"Racer.gg")) == u"Racer");
    // The placeholder has no file name, so it is drawn whole.
    CHECK(ListTextOf(NoGamesLine) == NoGamesLine);
}
