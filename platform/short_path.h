#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// The form of an existing file's full path to put into a command line as one argument: its
// short (8.3) form on Windows; elsewhere the path itself. Quoted where it holds blanks. None
// when the path does not exist or cannot be converted.
std::optional<std::u16string> ShortPath(std::u16string_view path);

}  // namespace platform
