#include "platform/short_path.h"

#include <sys/stat.h>

#include "platform/command_line.h"
#include "text/file_name_text.h"

namespace platform
{

std::optional<std::u16string> ShortPath(std::u16string_view path)
{
    // Linux keeps no short names: the path itself, as one word of the command line.
    struct stat st;
    if (stat(EncodeFileName(path).c_str(), &st) != 0)
        return std::nullopt;
    return QuoteCommandWord(path);
}

}  // namespace platform
