#pragma once

// The program's folder the core's tests give the windows, written as each system writes it; the
// fake system holds what is in it.

#include <string>
#include <string_view>

#ifdef _WIN32
inline const std::u16string Folder = u"C:\\GAMES";
inline const std::u16string Separator = u"\\";
#else
inline const std::u16string Folder = u"/home/ann/games";
inline const std::u16string Separator = u"/";
#endif

// A file of that folder by its full path.
inline std::u16string InFolder(std::u16string_view name)
{
    return Folder + Separator + std::u16string(name);
}
