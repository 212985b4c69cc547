/*
 * Opens a target on Unix by starting xdg-open, found on the search path, detached in the working
 * folder with the target as its one argument. The owner window is not used. Only a failure to find
 * or start xdg-open gives a reason; what the opener itself fails at is its own to report.
 */
#include "platform/shell_open.h"

#include "platform/program_start/program_lookup_unix.h"
#include "platform/program_start/spawn_unix.h"
#include "text/file_name_text.h"

namespace platform
{

std::optional<std::u16string> ShellOpen(std::uintptr_t, std::u16string_view target,
                                        std::u16string_view workingFolder,
                                        std::span<const std::string> notice)
{
    const FoundProgram opener = FindOnSearchPath("xdg-open");
    if (opener.path.empty())
        return opener.reason.empty() ? u"xdg-open was not found on the search path" : opener.reason;
    const std::string folder = EncodeFileName(workingFolder);
    if (const auto failure = SpawnDetached(opener.path, {EncodeFileName(target)}, folder, notice))
        return SpawnFailureText(*failure, opener.path, folder);
    return std::nullopt;
}

}  // namespace platform
