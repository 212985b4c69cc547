// The options file's text: read leniently, written as QSettings writes it, other lines kept.
#include "platform/options_store/settings_ini.h"

#include <array>
#include <vector>

#include "support/doctest_text.h"

namespace
{

using Values = std::vector<std::optional<std::u16string>>;

// The three keys every test reads and writes, in the order both the Values and the written lines
// use.
const std::array<std::u16string_view, 3> Keys = {u"AltCmdCheck", u"AltCmdText", u"OptionsText"};

// Reads the three keys from the Options section; each result is nullopt where the key is absent
// and a text, maybe empty, where it is present.
Values read(std::string_view file)
{
    return platform::ReadIniValues(file, u"Options", Keys);
}

// Writes the three texts into the Options section of the given file and returns the whole new
// file, so each test sees everything the writer kept or changed.
std::string written(std::string_view file, std::u16string_view check, std::u16string_view command,
                    std::u16string_view options)
{
    const std::array<SettingValue, 3> values = {
        {{Keys[0], check}, {Keys[1], command}, {Keys[2], options}}};
    return platform::WithIniValues(file, u"Options", values);
}

}  // namespace

// Each row gives a file's bytes and the values they must read as, one kind of damage or one rule
// of the format at a time.
TEST_CASE("reading the options file is lenient")
{
    struct Row
    {
        const char *what;
        std::string_view file;
        Values values;
    };
    // Rows worth tracing: "a, b,c" outside quotes is a list, read back joined as "a, b, c"; \x1
    // takes only the hex digits that are there, giving the control character one, and \x41 gives
    // A; @@ stands for one @ and @String(...) gives what it wraps; Alt%43mdCheck reads as
    // AltCmdCheck. The control row's text is given its length, 9, since it holds a nul that would
    // otherwise end it.
    const Row rows[] = {
        {"as written",
         "[Options]\nAltCmdCheck=1\nAltCmdText=Joywedge Zelvo /a\nOptionsText=-joy\n",
         {u"1", u"Joywedge Zelvo /a", u"-joy"}},
        {"empty values are present",
         "[Options]\nAltCmdText=\nOptionsText=\n",
         {std::nullopt, u"", u""}},
        {"a byte order mark", "\xEF\xBB\xBF[Options]\nAltCmdCheck=2\n", {u"2", {}, {}}},
        {"CRLF line ends", "[Options]\r\nAltCmdCheck=1\r\nOptionsText=-x\r\n", {u"1", {}, u"-x"}},
        {"junk before the section",
         "garbage line\n= no key\n[Options]\nAltCmdCheck=1\n",
         {u"1", {}, {}}},
        {"junk inside the section",
         "[Options]\nnot a key\nAltCmdCheck=1\n#comment\n; comment\n",
         {u"1", {}, {}}},
        {"unknown keys and other sections",
         "[General]\nAltCmdCheck=9\n[Options]\nOther=x\nAltCmdCheck=1\n[Later]\nOptionsText=z\n",
         {u"1", {}, {}}},
        {"a key given twice counts with its last value",
         "[Options]\nAltCmdCheck=1\nAltCmdCheck=2\n",
         {u"2", {}, {}}},
        {"the section given twice",
         "[Options]\nAltCmdCheck=1\n[X]\n[Options]\nOptionsText=-y\n",
         {u"1", {}, u"-y"}},
        {"blanks around key and value",
         "  [ Options ]  \n  AltCmdText  =  a b  \n",
         {{}, u"a b", {}}},
        {"quoted with escapes",
         "[Options]\nAltCmdText=\" x, \\\"y\\\" \\\\ ; z \"\n",
         {{}, u" x, \"y\" \\ ; z ", {}}},
        {"a comment after the value",
         "[Options]\nOptionsText=-joy ; the default\n",
         {{}, {}, u"-joy"}},
        {"an unquoted comma makes a list, kept whole",
         "[Options]\nOptionsText=a, b,c\n",
         {{}, {}, u"a, b, c"}},
        {"control escapes",
         "[Options]\nAltCmdText=a\\tb\\nc\\x1\\x41\\0z\n",
         {{},
          std::u16string(u"a\tb\nc\x01"
                         u"A\0z",
                         9),
          {}}},
        {"at signs",
         "[Options]\nAltCmdText=@@Variant(x)\nOptionsText=@String(a\\0b)\n",
         {{}, u"@Variant(x)", std::u16string(u"a\0b", 3)}},
        {"UTF-8 text",
         "[Options]\nAltCmdText=\xC3\x89mulateur \xE6\x97\xA5\xF0\x9F\x9A\x80\n",
         {{}, u"\u00C9mulateur \u65E5\U0001F680", {}}},
        {"bytes that are no UTF-8",
         "[Options]\nAltCmdText=a\xFF"
         "b\n",
         {{}, u"a\uFFFDb", {}}},
        {"a last line without a line end", "[Options]\nOptionsText=-joy", {{}, {}, u"-joy"}},
        {"an empty file", "", {{}, {}, {}}},
        {"keys escaped as QSettings escapes them", "[Options]\nAlt%43mdCheck=1\n", {u"1", {}, {}}},
    };
    // INFO names the row in any failure, since all rows share the one CHECK.
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        CHECK(read(row.file) == row.values);
    }
}

// A fresh file gets the section and the three keys in this order, each line ending in \n; the
// value with blanks at its ends and a comma is put in quotes, while an empty value is nothing
// after the equals sign.
TEST_CASE("a fresh file is written as QSettings writes it")
{
    CHECK(written("", u"0", u"Joywedge Zelvo /a", u"-joy") ==
          "[Options]\nAltCmdCheck=0\nAltCmdText=Joywedge Zelvo /a\nOptionsText=-joy\n");
    CHECK(written("", u"1", u"", u" -joy, -x ") ==
          "[Options]\nAltCmdCheck=1\nAltCmdText=\nOptionsText=\" -joy, -x \"\n");
}

// Each row writes the same three values over a file and compares the whole result, so any line
// lost, moved or changed shows.
TEST_CASE("writing keeps every other line of the file")
{
    struct Row
    {
        const char *what;
        std::string_view before;
        std::string_view after;
    };
    // The rows show where values go: a key found is rewritten where it stands and its repeats
    // dropped, missing keys join ours in key order, a section without them gets them after its
    // last entry and before its blank line, and with no section a new one follows a blank line at
    // the end; added lines use the file's own line ends, and a last line without one gets one
    // first.
    const Row rows[] = {
        {"values replaced in place", "[Options]\nAltCmdCheck=0\nAltCmdText=old\nOptionsText=old\n",
         "[Options]\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n"},
        {"other keys and sections kept",
         "[Before]\nb=1\n\n[Options]\nAltCmdCheck=0\nZed=z\n\n[After]\na=2\n",
         "[Before]\nb=1\n\n[Options]\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\nZed=z\n\n"
         "[After]\na=2\n"},
        {"section without our keys: ours go at its end", "[Options]\nZed=z\n\n[After]\na=2\n",
         "[Options]\nZed=z\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n\n[After]\na=2\n"},
        {"no section: a new one at the end", "[Other]\nx=1\n",
         "[Other]\nx=1\n\n[Options]\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n"},
        {"repeated keys become one", "[Options]\nAltCmdCheck=0\nAltCmdCheck=2\nOptionsText=a\n",
         "[Options]\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n"},
        {"a byte order mark and junk kept", "\xEF\xBB\xBFjunk\n[Options]\nAltCmdCheck=0\n",
         "\xEF\xBB\xBFjunk\n[Options]\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n"},
        {"CRLF line ends kept", "[Options]\r\nAltCmdCheck=0\r\nx=1\r\n",
         "[Options]\r\nAltCmdCheck=1\r\nAltCmdText=cmd\r\nOptionsText=-o\r\nx=1\r\n"},
        {"a last line without a line end", "[Other]\nx=1",
         "[Other]\nx=1\n\n[Options]\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n"},
        {"comments kept", "; mine\n[Options]\n; about the check\nAltCmdCheck=0\n",
         "; mine\n[Options]\n; about the check\nAltCmdCheck=1\nAltCmdText=cmd\nOptionsText=-o\n"},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        const std::string after = written(row.before, u"1", u"cmd", u"-o");
        CHECK(after == row.after);
        // Whatever the layout, the result must read back as the three values written.
        CHECK(read(after) == Values{u"1", u"cmd", u"-o"});
    }
}

// Each text is written as both AltCmdText and OptionsText, compared byte for byte with what
// QSettings produced, read back, and then written again over that file to show the older values do
// not disturb the new ones.
TEST_CASE("every text is written as QSettings writes it, and reads back as it was")
{
    // What QSettings 6 wrote for each text, byte for byte (as "AltCmdText=...").
    struct Row
    {
        std::u16string_view text;
        std::string_view value;
    };
    // Rows to read the rules by: backslashes are doubled and quotes escaped; blanks at an end, a
    // comma or semicolon, or "a=b =c # d" bring quotes, while tabs become \t and need none; a text
    // starting with @ gets a second @; controls become \x with lowercase hex and no leading zero,
    // but 0x7F passes as it is; a nul turns the whole text into @String(...).
    const Row rows[] = {
        {u"", ""},
        {u"plain", "plain"},
        {u"run a, b; c", "\"run a, b; c\""},
        {u"#not a comment", "#not a comment"},
        {u"a=b =c # d", "\"a=b =c # d\""},
        {u"@Variant(x)", "@@Variant(x)"},
        {u"@@", "@@@"},
        {u"C:\\Program Files\\\"x\"", "C:\\\\Program Files\\\\\\\"x\\\""},
        {u"  cmd  ", "\"  cmd  \""},
        {u" ", "\" \""},
        {u"\t tab \t", "\\t tab \\t"},
        {u"[Options]", "[Options]"},
        {u"\"quoted\"", "\\\"quoted\\\""},
        {u"'single'", "'single'"},
        {u"line\nbreak\r\nthen", "line\\nbreak\\r\\nthen"},
        {u"\x01\x1F\x7F after controls 1f", "\\x1\\x1f\x7F after controls 1f"},
        {u"\u00C9mulateur \u00D6\u00C4 \u65E5\u672C \U0001F680",
         "\xC3\x89mulateur \xC3\x96\xC3\x84 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x80"},
        {std::u16string_view(u"nul\0inside", 10), "@String(nul\\0inside)"},
        {u"\\x41 \\n not escapes", "\\\\x41 \\\\n not escapes"},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.text);
        // Both keys get the same text, so the expected file holds the row's value twice.
        const std::string file = written("", u"2", row.text, row.text);
        CHECK(file == "[Options]\nAltCmdCheck=2\nAltCmdText=" + std::string(row.value) +
                          "\nOptionsText=" + std::string(row.value) + "\n");
        CHECK(read(file) == Values{u"2", std::u16string(row.text), std::u16string(row.text)});
        // Written over an older file, it still reads back the same.
        CHECK(read(written(file, u"0", row.text, u"x")) ==
              Values{u"0", std::u16string(row.text), u"x"});
    }
}
