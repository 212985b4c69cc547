#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace platform
{

// Whose rights the launcher's file work runs with at path: where root runs it on options that
// lie in another user's home (a sudo that keeps HOME), that user's, so that no link the user
// set, or swaps meanwhile, leads root to write where the user could not.
struct FileRights
{
    uid_t user = 0;
    gid_t group = 0;
    bool own = true;  // the launcher's own: no other user's rights are taken
};

// The rights to work with on the file at path: the launcher's own unless it runs as root and
// path leads through a folder or link that belongs to another user (the file itself counts
// where it is a link), looked at from the root down, following only root's own links. Then that
// user's: their own and their groups' rights.
FileRights RightsOver(const std::string &path);

// Runs work with rights: on a thread of its own whose file-system identity is that user's, so
// that no other thread of the launcher ever holds it. Returns the system's errno when the
// identity could not be taken; work did not run then.
std::optional<int> WithRights(const FileRights &rights, const std::function<void()> &work);

}  // namespace platform
