#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/options_store/owned_fd_unix.h"

namespace platform
{

// The launcher's own files beside the options (the new text before it takes the file's place,
// the old text kept while a file is written in place) are named after their own inode number and
// a random part, and locked with flock() for as long as their save runs: so a later save tells
// the leftovers of a save that was killed (the lock is dropped with the process) from the files
// of saves still running, and from anyone else's files, whatever their names. No name the
// launcher gives can be taken in advance.
struct TemporaryFile
{
    OwnedFd fd;        // open for reading and writing, locked
    std::string name;  // in its folder
    mode_t newMode = 0600;  // the permissions a new file gets in that folder
};

// A new temporary file in the folder at folder (which may be a place only, O_PATH), that only
// its owner may read for now; none, with errno, where none can be made. newMode: the user's mask
// or the folder's default ACL, applied by the kernel itself to a file made for read and write by
// all (umask() would change the mask of the whole process for a moment).
std::optional<TemporaryFile> MakeTemporary(int folder);

// Syncs the folder at folder, so that a name made, changed or removed in it lasts; false with
// errno where it could not. A folder that may not be read cannot be synced, and is left to the
// system; a file system that keeps no folder on disk of its own, or may not be written, has
// nothing to sync.
bool SyncFolder(int folder);

// Removes the temporary files of saves that never finished, and nothing else: those named after
// their own inode that no running save holds. A save killed midway (the launcher killed, the
// machine off) leaves its file behind, which nothing else would ever take away.
void RemoveLeftovers(int folder);

}  // namespace platform
