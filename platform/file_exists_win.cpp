/*
 * Reads the attributes through the extended form of the path; any failure to read them, not only
 * absence, counts as no file.
 */
#include "platform/file_exists.h"

#include "platform/win_path.h"
#include "platform/win_text.h"

namespace platform
{

bool FileExists(std::u16string_view path)
{
    const DWORD attributes = GetFileAttributesW(ExtendedPath(Wide(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform
