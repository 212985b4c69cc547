#pragma once

#include <string>
#include <string_view>

// The values System's calls take and give. The adapters of platform/ answer in them too.

// One value to store: key and text.
struct SettingValue
{
    std::u16string_view key;
    std::u16string_view value;
};

// Why the options could not be stored.
struct SettingsFailure
{
    std::u16string where;  // the file or registry key
    std::u16string reason;
};

// Why a command could not be started.
struct StartFailure
{
    std::u16string program;  // as the command line names it
    std::u16string reason;
};

// Whether the file at a path can be opened to be read, as the desktop's opener will need it to
// be: asked before anything is opened, so that the user hears why not.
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
