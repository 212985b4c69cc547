/*
 * Reads the user and group databases with the reentrant calls, each starting with 16384 bytes and
 * doubling while the call answers ERANGE. AccountOf adds the user's group list to the user entry.
 * The name functions fall back to a number text for messages.
 */
#include "platform/options_store/accounts_unix.h"

#include <grp.h>
#include <pwd.h>

#include <cerrno>

#include "text/file_name_text.h"
#include "text/utf16.h"

namespace platform
{
namespace
{

// Room for one entry of the databases; asked again with more where an entry needs it.
constexpr std::size_t FirstRoom = 16384;

// The user's entry in the user database, without the groups.
std::optional<Account> entryOf(uid_t user)
{
    std::vector<char> buffer(FirstRoom);
    passwd entry;
    passwd *found = nullptr;
    int error;
    // ERANGE means the buffer is too small for the entry's strings; any other error, or a null
    // found, means no such entry.
    while ((error = getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (error != 0 || !found)
        return std::nullopt;
    // The strings are copied out of buffer before it is freed; a null home becomes empty.
    return Account{found->pw_name, found->pw_dir ? found->pw_dir : "", found->pw_gid, {}};
}

}  // namespace

std::optional<Account> AccountOf(uid_t user)
{
    std::optional<Account> account = entryOf(user);
    if (!account)
        return std::nullopt;
    std::vector<gid_t> groups(64);
    int count = int(groups.size());
    // While groups is too small this returns -1; the vector grows to count plus 64 and the call is
    // made again.
    while (getgrouplist(account->name.c_str(), account->group, groups.data(), &count) < 0)
    {
        groups.resize(std::size_t(count) + 64);
        count = int(groups.size());
    }
    // On success count is the number of groups written.
    groups.resize(std::size_t(count));
    account->groups = std::move(groups);
    return account;
}

std::string HomeFolderOf(uid_t user)
{
    const auto account = entryOf(user);
    return account ? account->home : std::string();
}

std::u16string UserName(uid_t user)
{
    if (const auto account = entryOf(user))
        return DecodeFileName(account->name);
    // An unknown uid 1001 gives "user 1001".
    return u"user " + DecimalText(std::size_t(user));
}

std::u16string GroupName(gid_t group)
{
    std::vector<char> buffer(FirstRoom);
    struct group entry;
    struct group *found = nullptr;
    int error;
    while ((error = getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (error == 0 && found)
        return DecodeFileName(found->gr_name);
    return u"number " + DecimalText(std::size_t(group));
}

}  // namespace platform
