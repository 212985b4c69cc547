#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// Appends to names the name (no folder part) of every plain file in folder that is neither
// hidden nor a system file and whose name ends in one of extensions (ASCII, such as ".sms"),
// without regard to case. Matched on the name itself, never on any alias the file system keeps
// for it. Read-only files are listed, folders never. Returns the system's reason when the
// folder cannot be listed, and then leaves names as they were.
std::optional<std::u16string> ListFiles(std::u16string_view folder,
                                        std::span<const std::u16string_view> extensions,
                                        std::vector<std::u16string> &names);

}  // namespace platform
