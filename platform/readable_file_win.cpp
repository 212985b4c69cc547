/*
 * Tells on Windows whether a file can be opened for reading: a folder is refused by its attributes
 * before any open, then the file is opened for reading, letting others keep using it, and closed
 * at once. Not-found errors mean Missing; any other error means Unreadable, with the system's
 * text.
 */
#include "platform/readable_file.h"

#include "platform/win_path.h"
#include "platform/win_text.h"

namespace platform
{

ReadableFile CheckReadable(std::u16string_view path)
{
    const std::wstring name = ExtendedPath(Wide(path));
    const DWORD attributes = GetFileAttributesW(name.c_str());
    // When the attributes cannot be read, the open below decides and reports why.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {ReadableFile::Unreadable, u"it is a folder"};
    // Opened as the opener would open it, letting others go on reading and writing it.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {ReadableFile::Missing, {}};
        return {ReadableFile::Unreadable, WindowsErrorText(error)};
    }
    CloseHandle(file);
    return {ReadableFile::Readable, {}};
}

}  // namespace platform
