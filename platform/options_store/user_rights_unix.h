#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform
{

// Whose rights the launcher's file work runs with: its own, or, where root works on what a user
// may change (options in that user's home, a sudo that keeps HOME), that user's, so that no link
// the user sets, or swaps meanwhile, leads root to do what the user could not.
struct FileRights
{
    bool own = true;  // the launcher's own: no other user's rights are taken
    uid_t user = 0;
    gid_t group = 0;            // the group that what is made gets
    std::vector<gid_t> groups;  // the groups whose rights count
};

// user's rights: their own and those of each group the user is in. A user the system has no
// name for is in no group: the group of what they make is the one the kernel gives to ids it
// cannot map (overflowgid), never one taken from a file or folder.
FileRights RightsOf(uid_t user);

// Why work did not run with the rights it was to have, or failed there.
struct RightsFailure
{
    bool taken = false;  // the rights were taken and work ran: the failure is work's own
    std::u16string reason;
};

// Runs work with rights and gives what went wrong, never an exception. Another user's rights
// are held on a thread of its own, which no other thread of the launcher ever shares: its
// file-system identity and groups are that user's, and it keeps no capability at all.
std::optional<RightsFailure> WithRights(const FileRights &rights, const std::function<void()> &work);

}  // namespace platform
