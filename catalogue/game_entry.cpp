#include "catalogue/game_entry.h"

#include <algorithm>

#include "text/utf16.h"

namespace
{

// Length of the display name: the file name less ".sms" (any case) or less its last three
// characters.
std::size_t displayLengthOf(std::u16string_view fileName)
{
    const std::size_t n = fileName.size();
    bool sms = n >= 3;
    // Upper case of the ASCII letters: only names ending in ".sms" or ".gg" in ASCII are listed.
    for (std::size_t k = 0; sms && k < 3; ++k)
        sms = (fileName[n - 3 + k] | 0x20) == u"sms"[k];
    const std::size_t dropped = sms ? 4 : 3;
    return n > dropped ? n - dropped : 0;
}

}  // namespace

std::u16string MakeGameEntry(std::u16string_view fileName)
{
    const std::u16string_view name = fileName.substr(0, displayLengthOf(fileName));
    std::size_t shown = std::min(name.size(), GameNameWidth);
    // Never cut between the two halves of a surrogate pair.
    if (shown < name.size() && shown > 0 && IsLowSurrogate(name[shown]) &&
        IsHighSurrogate(name[shown - 1]))
        --shown;
    // Made in one go: the lines of a large folder are many.
    std::u16string line(GameNameWidth + fileName.size(), u' ');
    std::copy_n(name.data(), shown, line.data());
    std::copy_n(fileName.data(), fileName.size(), line.data() + GameNameWidth);
    return line;
}

std::u16string_view FileNameOf(std::u16string_view line)
{
    // Taken as it stands: a file name may begin with a blank, and trimming it would point Play at
    // a file that does not exist.
    return line.size() > GameNameWidth ? line.substr(GameNameWidth) : std::u16string_view();
}

std::u16string_view ShownNameOf(std::u16string_view line)
{
    if (line.size() <= GameNameWidth)
        return line;
    std::u16string_view name = line.substr(0, GameNameWidth);
    while (!name.empty() && name.back() == u' ')
        name.remove_suffix(1);
    return name;
}

std::u16string ListTextOf(std::u16string_view line)
{
    return ShownName(ShownNameOf(line));
}

std::u16string_view SystemTagOf(std::u16string_view line)
{
    const std::u16string_view fileName = FileNameOf(line);
    const bool gameGear = fileName.size() >= 3 && fileName.substr(fileName.size() - 3) == u".gg";
    return gameGear ? u"GG" : u"SMS";
}
