#include "catalogue/game_entry.h"

#include <algorithm>

#include "text/ascii.h"
#include "text/utf16.h"

namespace
{

// Length of the display name: the file name less ".sms" (any case) or less its last three
// characters.
std::size_t displayLengthOf(std::u16string_view fileName)
{
    const std::size_t dropped = EndsWithIgnoringAsciiCase(fileName, u".sms") ? 4 : 3;
    return fileName.size() - std::min(fileName.size(), dropped);
}

}  // namespace

std::u16string MakeGameEntry(std::u16string_view fileName)
{
    const std::u16string_view name = fileName.substr(0, displayLengthOf(fileName));
    std::size_t shown = std::min(name.size(), GameNameWidth);
    // Never cut between the two halves of a surrogate pair. A cut is at the column, never at 0.
    if (shown < name.size() && IsLowSurrogate(name[shown]) && IsHighSurrogate(name[shown - 1]))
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
    return line.substr(std::min(line.size(), GameNameWidth));
}

std::u16string_view ShownNameOf(std::u16string_view line)
{
    // A line without a file name (the placeholder) has no padding either.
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
    const bool gameGear = fileName.ends_with(u".gg");
    return gameGear ? u"GG" : u"SMS";
}
