#include "platform/options_store/owner_rights_unix.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

namespace platform
{
namespace
{

// The groups user is in, by the group database; group alone where it knows no such user.
std::vector<gid_t> groupsOf(uid_t user, gid_t group)
{
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {group};
    std::vector<gid_t> groups(64);
    int count = int(groups.size());
    while (getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0)
    {
        groups.resize(std::size_t(count) + 64);
        count = int(groups.size());
    }
    groups.resize(std::size_t(count));
    return groups;
}

// The primary group of user, or fallback where the system knows no such user.
gid_t primaryGroupOf(uid_t user, gid_t fallback)
{
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_gid;
    return fallback;
}

// The calling thread's supplementary groups. The C library's setgroups() changes those of every
// thread of the process; the system call itself changes the caller's alone.
int setThreadGroups(const std::vector<gid_t> &groups)
{
#ifdef SYS_setgroups32
    return int(syscall(SYS_setgroups32, groups.size(), groups.data()));
#else
    return int(syscall(SYS_setgroups, groups.size(), groups.data()));
#endif
}

}  // namespace

FileRights RightsOver(const std::string &path)
{
    FileRights rights;
    if (geteuid() != 0)
        return rights;
    // Each name on the way, without following it: root's folders and root's links are root's to
    // trust, and the first name that belongs to someone else is theirs to change, with all that
    // lies beyond it.
    std::size_t end = 0;
    do
    {
        end = path.find('/', end + 1);
        struct stat st;
        // Nothing more there: what lies beyond is made by root, in root's folder. (Only saves
        // looking at the names beyond, which are not there either.)
        if (lstat(path.substr(0, end).c_str(), &st) != 0)
            return rights;
        // The file itself counts where it is a link: a file of someone else's in root's folder is
        // still root's to replace.
        if (st.st_uid != 0 && (end != std::string::npos || S_ISLNK(st.st_mode)))
        {
            rights.user = st.st_uid;
            rights.group = primaryGroupOf(st.st_uid, st.st_gid);
            rights.own = false;
            return rights;
        }
    } while (end != std::string::npos);
    return rights;
}

std::optional<int> WithRights(const FileRights &rights, const std::function<void()> &work)
{
    if (rights.own)
    {
        work();
        return std::nullopt;
    }
    const std::vector<gid_t> groups = groupsOf(rights.user, rights.group);
    std::optional<int> failed;
    // Credentials belong to a thread on Linux: this one takes the user's file-system identity
    // and ends with it.
    std::thread worker(
        [&]
        {
            // Root may always do this and what follows; the checks are for a system that would
            // refuse it, which no test here can make.
            if (setThreadGroups(groups) != 0)
            {
                failed = errno;
                return;
            }
            setfsgid(rights.group);
            setfsuid(rights.user);
            // Each call gives the identity held before it: asking again tells whether it took.
            if (gid_t(setfsgid(gid_t(-1))) != rights.group ||
                uid_t(setfsuid(uid_t(-1))) != rights.user)
            {
                failed = EPERM;
                return;
            }
            work();
        });
    worker.join();
    return failed;
}

}  // namespace platform
