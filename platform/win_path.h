#pragma once

// Paths on Windows beyond MAX_PATH (260 characters), which most calls refuse unless told.

#include <string>
#include <string_view>

namespace platform
{

// path in a form the wide file calls take whatever its length: beyond MAX_PATH with the "\\?\"
// prefix (or "\\?\UNC\" for a share) that lifts the limit.
std::wstring ExtendedPath(std::wstring_view path);

// The short (8.3) form of an existing path; empty when there is none. Without a "\\?\" prefix
// unless the short form itself is longer than MAX_PATH allows.
std::wstring ShortWindowsPath(std::wstring_view path);

// The longest path that may go into CreateProcessW as a program or a working folder.
inline constexpr std::size_t LongestPlainPath = 259;

}  // namespace platform
