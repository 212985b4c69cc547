#include "launcher/launcher_settings.h"

#include <array>

#include "core/test_support.h"
#include "platform/settings_store.h"

TEST_CASE("a fresh account reads the defaults")
{
    TestSettings settings;
    const LauncherSettings read = ReadLauncherSettings();
    CHECK(read.altCmdCheck == 0);
    CHECK(read.altCmdText == u"Joywedge Zelvo /a");
    CHECK(read.optionsText == u"-joy");
    CHECK_FALSE(StoredSetting(AltCmdCheckKey));
}

TEST_CASE("texts are written and read back exactly, empty ones included")
{
    struct Row
    {
        const char *what;
        std::u16string_view command;
        std::u16string_view options;
    };
    const Row rows[] = {
        {"plain", u"Joywedge Zelvo /b", u"-joy -fullscreen"},
        {"empty texts stay empty", u"", u""},
        {"commas and semicolons", u"run a, b; c", u"-x 1,2,3;4"},
        {"hash and equals", u"#not a comment", u"a=b =c # d"},
        {"at sign first", u"@Variant(x)", u"@ByteArray(y)"},
        {"quotes and backslashes", u"C:\\Program Files\\\"x\"", u"\\\\ \"\" '"},
        {"blanks at both ends", u"  cmd  ", u" -joy "},
        {"brackets", u"[Options]", u"[x]"},
        {"non-ASCII", u"\u00C9mulateur \u00D6\u00C4 \u65E5\u672C", u"\U0001F680 \u00DF"},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.what);
        TestSettings settings;
        LauncherSettings written;
        written.altCmdCheck = 1;
        written.altCmdText = row.command;
        written.optionsText = row.options;
        REQUIRE_FALSE(WriteLauncherSettings(written));

        CHECK(StoredSetting(AltCmdCheckKey) == std::u16string(u"1"));
        CHECK(StoredSetting(AltCmdTextKey) == std::u16string(row.command));
        CHECK(StoredSetting(OptionsTextKey) == std::u16string(row.options));
        const LauncherSettings read = ReadLauncherSettings();
        CHECK(read.altCmdCheck == 1);
        CHECK(read.altCmdText == row.command);
        CHECK(read.optionsText == row.options);
    }
}

TEST_CASE("a stored check value reads as 0, 1 or 2")
{
    struct Row
    {
        std::u16string_view stored;
        int read;
    };
    const Row rows[] = {
        {u"0", 0},     {u"1", 1},   {u"2", 2},   {u" 1 ", 1}, {u"01", 1},
        {u"+2", 2},    {u"-0", 0},  {u"yes", 0}, {u"3", 0},   {u"-1", 0},
        {u"", 0},      {u"1.5", 0}, {u"1x", 0},  {u"+", 0},   {u"99999999999999999999", 0},
        {u"\t2\t", 2},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.stored);
        CHECK(CheckValueOf(row.stored) == row.read);

        TestSettings settings;
        StoreSetting(AltCmdCheckKey, row.stored);
        const LauncherSettings read = ReadLauncherSettings();
        CHECK(read.altCmdCheck == row.read);
        // The texts were absent, so they read as their defaults.
        CHECK(read.altCmdText == u"Joywedge Zelvo /a");
        CHECK(read.optionsText == u"-joy");
    }
}

TEST_CASE("the check value is written in decimal")
{
    for (const int value : {0, 1, 2})
    {
        TestSettings settings;
        LauncherSettings written;
        written.altCmdCheck = value;
        REQUIRE_FALSE(WriteLauncherSettings(written));
        CHECK(StoredSetting(AltCmdCheckKey) == std::u16string(1, char16_t(u'0' + value)));
        CHECK(StoredSetting(AltCmdTextKey) == std::u16string(u"Joywedge Zelvo /a"));
        CHECK(StoredSetting(OptionsTextKey) == std::u16string(u"-joy"));
    }
}

TEST_CASE("a failed write names where and why, and keeps what was stored")
{
    TestSettings settings;
    const std::u16string where = settings.useUnwritableLocation();
    LauncherSettings written;
    written.optionsText = u"-new";
    const std::optional<std::u16string> failure = WriteLauncherSettings(written);
    REQUIRE(failure);
    const std::u16string start = u"The options could not be saved to " + where + u": ";
    CHECK(failure->substr(0, start.size()) == start);
    CHECK(failure->size() > start.size() + 1);
    CHECK(failure->back() == u'.');
    CHECK(ReadLauncherSettings().optionsText == u"-joy");
}
