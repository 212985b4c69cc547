#pragma once

// Sets of the three options told apart by a letter, A or B, for tests that save from several
// processes at once or kill one in the middle of a save, and look for a mix.

#include <string>

#include "launcher/launcher_settings.h"

inline LauncherSettings OptionsSet(char16_t tag, std::size_t length = 200)
{
    LauncherSettings set;
    set.useOther = tag == u'A' ? CheckState::Checked : CheckState::Greyed;
    set.otherCommand = u"Command " + std::u16string(length, tag);
    set.emulatorArguments = u"Options " + std::u16string(length, tag);
    return set;
}

// The letter of the whole set read, or 0 for a mix or anything else.
inline char16_t WholeSetOf(const LauncherSettings &read, std::size_t length = 200)
{
    for (const char16_t tag : {u'A', u'B'})
    {
        const LauncherSettings set = OptionsSet(tag, length);
        if (read.useOther == set.useOther && read.otherCommand == set.otherCommand &&
            read.emulatorArguments == set.emulatorArguments)
            return tag;
    }
    return 0;
}
