#pragma once

#include <string>
#include <string_view>

namespace platform
{

// Whether the file at path can be opened to be read, as the desktop's opener will need it to be:
// asked before anything is opened, so that the user hears why not.
struct ReadableFile
{
    enum State
    {
        Readable,
        Missing,     // nothing of that name is there
        Unreadable,  // there, but it cannot be read: reason says why
    } state = Missing;
    std::u16string reason;
};

ReadableFile CheckReadable(std::u16string_view path);

}  // namespace platform
