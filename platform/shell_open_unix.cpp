#include "platform/shell_open.h"

#include "platform/file_name_text.h"
#include "platform/spawn_unix.h"

namespace platform
{

std::optional<std::u16string> ShellOpen(std::uintptr_t, std::u16string_view target,
                                        std::u16string_view workingFolder)
{
    const std::string opener = FindOnSearchPath("xdg-open");
    if (opener.empty())
        return u"xdg-open was not found on the search path";
    return SpawnDetached(opener, {EncodeFileName(target)}, EncodeFileName(workingFolder));
}

}  // namespace platform
