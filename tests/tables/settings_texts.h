#pragma once

// Texts the options must keep exactly, through the store and through the windows: shared by the
// core's tests and both front ends' tests.

#include <string_view>

struct SettingsTextRow
{
    const char *what;
    std::u16string_view command;
    std::u16string_view emulatorArguments;
};

inline constexpr SettingsTextRow SettingsTexts[] = {
    {"plain", u"Joywedge Zelvo /b", u"-joy -fullscreen"},
    {"empty texts stay empty", u"", u""},
    {"commas and semicolons", u"run a, b; c", u"-x 1,2,3;4"},
    {"hash and equals", u"#not a comment", u"a=b =c # d"},
    {"at sign first", u"@Variant(x)", u"@ByteArray(y)"},
    {"quotes and backslashes", u"C:\\Program Files\\\"x\"", u"\\\\ \"\" '"},
    {"blanks at both ends", u"  cmd  ", u" -joy "},
    {"only blanks", u"   ", u" "},
    {"brackets", u"[Options]", u"[x]"},
    {"non-ASCII", u"\u00C9mulateur \u00D6\u00C4 \u65E5\u672C", u"\U0001F680 \u00DF"},
};
