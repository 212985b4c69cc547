#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// The short (8.3) form of an existing file's full path on Windows; elsewhere, where file systems
// keep no short names, the path itself. None when the path does not exist or cannot be
// converted.
std::optional<std::u16string> ShortFormOf(std::u16string_view path);

}  // namespace platform
