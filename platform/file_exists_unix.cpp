/*
 * stat follows symbolic links, so a link to a file counts and a broken link does not.
 */
#include "platform/file_exists.h"

#include <sys/stat.h>

#include "text/file_name_text.h"

namespace platform
{

bool FileExists(std::u16string_view path)
{
    struct stat st;
    return stat(EncodeFileName(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace platform
