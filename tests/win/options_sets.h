#pragma once

// Sets of the three options told apart by a letter, for tests that save from two programs at
// once and look for a mix.

#include <string>

#include "launcher/launcher_settings.h"

inline LauncherSettings OptionsSet(char16_t tag)
{
    LauncherSettings set;
    set.useOther = tag == u'A' ? CheckState::Checked : CheckState::Greyed;
    set.otherCommand = u"Command " + std::u16string(200, tag);
    set.options = u"Options " + std::u16string(200, tag);
    return set;
}

// The letter of the whole set read, or 0 for a mix.
inline char16_t WholeSetOf(const LauncherSettings &read)
{
    for (const char16_t tag : {u'A', u'B'})
    {
        const LauncherSettings set = OptionsSet(tag);
        if (read.useOther == set.useOther && read.otherCommand == set.otherCommand &&
            read.options == set.options)
            return tag;
    }
    return 0;
}
