#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// Appends to names the name (no folder part) of every plain file in folder that is neither
// hidden nor a system file and that wanted accepts. Read-only files are listed, folders never.
// Returns false when the folder cannot be listed.
bool ListFiles(std::u16string_view folder, bool (*wanted)(std::u16string_view name),
               std::vector<std::u16string> &names);

}  // namespace platform
