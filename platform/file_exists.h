#pragma once

#include <string_view>

namespace platform
{

// True when path names a file, not a folder, that is there now.
bool FileExists(std::u16string_view path);

}  // namespace platform
