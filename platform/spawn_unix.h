#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform
{

// Starts the program at path (bytes, as the file system has them) with arguments (argv[1] on)
// in folder, in a session of its own, and does not wait for it: the launcher leaves no zombie
// behind and the program outlives it. Returns the system's reason when it could not be started.
std::optional<std::u16string> SpawnDetached(const std::string &path,
                                            const std::vector<std::string> &arguments,
                                            const std::string &folder);

// The system's text for an errno value.
std::u16string ErrorText(int error);

// True when path names an executable plain file.
bool IsProgramFile(const std::string &path);

// The program called name as the search path (PATH) finds it, or empty.
std::string FindOnSearchPath(const std::string &name);

}  // namespace platform
