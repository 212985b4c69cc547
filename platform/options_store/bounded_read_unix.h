#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "platform/options_store/owned_fd_unix.h"

namespace platform
{

// An options file holds three short values; one beyond this is none the launcher wrote, and is
// neither read into memory nor replaced.
constexpr off_t LargestOptionsFile = 1024 * 1024;

// Takes a lock on fd (flock's LOCK_EX or LOCK_SH), waiting about a second at most for another
// program that holds one: false, errno EWOULDBLOCK, where it still holds it then.
bool LockWithin(int fd, int operation);

enum class ReadResult
{
    Read,
    Absent,
    NotAFile,  // a folder, a pipe, a socket or a device stands in its place
    TooLarge,  // larger than LargestOptionsFile
    Failed,    // error says why
};

// What a file holds, read whole from its start.
struct FileText
{
    ReadResult result = ReadResult::Failed;
    std::string content;
    struct stat status = {};  // the file's own where it is a file; st_size what was found
    int error = 0;
    OwnedFd fd;  // the file read, still open and holding the shared lock it was read under, where
                 // it was read at all
};

// Reads the file name in the folder at folder, never through a link, never waiting on a pipe or
// a device. A save in place holds the file locked while it writes: the read takes a shared lock
// (flock), waiting for that save's end about a second at most, then reads what is there; the
// lock is held for as long as the file is open.
FileText ReadBounded(int folder, const std::string &name);

// Reads fd from its start into text, whose content is empty; the result of ReadBounded's kinds.
ReadResult ReadWhole(int fd, FileText &text);

}  // namespace platform
