/*
 * Without short names, the short form is the path itself, given only when stat finds something
 * there.
 */
#include "platform/program_start/short_path.h"

#include <sys/stat.h>

#include "text/file_name_text.h"

namespace platform
{

std::optional<std::u16string> ShortFormOf(std::u16string_view path)
{
    struct stat st;
    if (stat(EncodeFileName(path).c_str(), &st) != 0)
        return std::nullopt;
    return std::u16string(path);
}

}  // namespace platform
