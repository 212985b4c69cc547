#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform
{

// What the system's user and group databases say of a user, the one place they are asked.
struct Account
{
    std::string name;
    std::string home;
    gid_t group = 0;            // the primary group
    std::vector<gid_t> groups;  // every group the user is in, the primary one among them
};

// None where the system knows no such user.
std::optional<Account> AccountOf(uid_t user);

// The user's home folder as the user database gives it; empty where it knows no such user.
std::string HomeFolderOf(uid_t user);

// For messages: a user's or a group's name, or their number where the system knows no name.
std::u16string UserName(uid_t user);
std::u16string GroupName(gid_t group);

}  // namespace platform
