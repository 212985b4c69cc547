/*
 * Checks three things: how a command line is split into words, how a word is quoted so that the
 * split gives it back whole, and two Windows helpers. One helper quotes an argument, the other
 * picks out the program a command line names.
 */
#include "platform/program_start/command_line.h"

#include <vector>

#include "support/doctest_text.h"

using Words = std::vector<std::u16string>;

TEST_CASE("a command line is cut into words as QProcess::splitCommand cuts it")
{
    struct Row
    {
        std::u16string_view line;
        Words words;
    };
    // Inside quotes, two quotes give one literal quote, so """" gives a single quote. An empty
    // pair of quotes adds no word, an unclosed quote runs to the end of the line, and no-break and
    // ideographic spaces separate words as blanks do.
    const Row rows[] = {
        {u"ZELVO /games/Castle.sms -joy", {u"ZELVO", u"/games/Castle.sms", u"-joy"}},
        {u"  ZELVO\t\t-joy  ", {u"ZELVO", u"-joy"}},
        {u"ZELVO \"/my games/Castle.sms\" -joy", {u"ZELVO", u"/my games/Castle.sms", u"-joy"}},
        {u"a\"b c\"d", {u"ab cd"}},
        {u"\"say \"\"\"hi\"\"\" now\"", {u"say \"hi\" now"}},
        {u"\"\"\"\"", {u"\""}},
        {u"a \"\" b", {u"a", u"b"}},
        {u"", {}},
        {u"   ", {}},
        {u"\"unclosed quote", {u"unclosed quote"}},
        {u"x\u00A0y\u3000z", {u"x", u"y", u"z"}},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.line);
        CHECK(platform::SplitCommandLine(row.line) == row.words);
    }
}

TEST_CASE("a quoted word comes back whole from the split")
{
    // These texts hold blanks, quotes at either end, tabs, shell operators and substitutions. The
    // split must hand each one back exactly as it is, as a single word.
    const std::u16string_view texts[] = {
        u"/games/Castle.sms",
        u"/my games/  Two  Blanks .sms",
        u"/g/Say \"\"\"hi\" now.gg",
        u"/g/\"Quoted.sms",
        u"/g/ends in a quote\"",
        u"/g/a; touch pwned; b && touch pwned | cat.sms",
        u"/g/$(touch pwned) `touch pwned` ${HOME}.gg",
        u"/g/Tab\there.sms",
        u"/g/no\u00A0break.sms",
        u"/g/\u00D6k\u00F6 \U0001F680 \xDCE9.gg",
    };
    for (const std::u16string_view text : texts)
    {
        CAPTURE(text);
        const std::u16string line = u"ZELVO " + platform::QuoteCommandWord(text) + u" -joy";
        CHECK(platform::SplitCommandLine(line) == Words{u"ZELVO", std::u16string(text), u"-joy"});
    }
    // A word with no blanks or quotes comes back unchanged.
    CHECK(platform::QuoteCommandWord(u"/plain/path.sms") == u"/plain/path.sms");
}

TEST_CASE("Windows arguments are quoted only where they hold blanks")
{
    CHECK(platform::QuoteWindowsArgument(u"C:\\GAMES\\CASTLE.SMS") == u"C:\\GAMES\\CASTLE.SMS");
    CHECK(platform::QuoteWindowsArgument(u"C:\\My Games\\Castle.sms") ==
          u"\"C:\\My Games\\Castle.sms\"");
    // A trailing backslash is doubled so that it is not read as escaping the closing quote.
    CHECK(platform::QuoteWindowsArgument(u"C:\\My Games\\") == u"\"C:\\My Games\\\\\"");
    CHECK(platform::QuoteWindowsArgument(u"") == u"\"\"");
}

TEST_CASE("the program a Windows command line names")
{
    CHECK(platform::WindowsProgramOf(u"ZELVO C:\\GAMES\\CASTLE.SMS -joy") == u"ZELVO");
    CHECK(platform::WindowsProgramOf(u"  \"C:\\Program Files\\Joywedge.exe\" /a") ==
          u"C:\\Program Files\\Joywedge.exe");
    // An unclosed quote runs to the end of the line, and a line of blanks alone names no program.
    CHECK(platform::WindowsProgramOf(u"\"unclosed") == u"unclosed");
    CHECK(platform::WindowsProgramOf(u" \t ") == u"");
}
