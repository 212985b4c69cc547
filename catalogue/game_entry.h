#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A game is known to the launcher only as one line of the game list: the display name padded to
// a fixed column, then the image file name. Everything else is read back from that text.

inline constexpr std::size_t GameNameWidth = 45;

// Added to the list at start-up when the folder holds no image.
inline constexpr std::u16string_view NoGamesLine = u"No SMS or GG roms :'(";

// The list line for an image file: its display name (the file name less ".sms" in any case, or
// less its last three characters), padded with blanks to the column, then the file name. A
// display name longer than the column is cut to fit it, so the file name always starts right
// after the column.
std::u16string MakeGameEntry(std::u16string_view fileName);

// The image file name held in a list line (a view into it); empty for a line without one, such
// as the placeholder.
std::u16string_view FileNameOf(std::u16string_view line);

// The name a line shows: its name column without the padding.
std::u16string_view ShownNameOf(std::u16string_view line);

// The text the list draws for a line, and a screen reader reads: its shown name on one line,
// control characters stood in for (ShownName). The file name after the column lies beyond the
// list's right edge and is not drawn.
std::u16string ListTextOf(std::u16string_view line);

// "GG" when the file name ends in exactly ".gg", otherwise "SMS".
std::u16string_view SystemTagOf(std::u16string_view line);
