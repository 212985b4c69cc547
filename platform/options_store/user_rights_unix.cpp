#include "platform/options_store/user_rights_unix.h"

#include <linux/capability.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/error_text.h"
#include "platform/options_store/accounts_unix.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

// The group the kernel shows for ids it cannot map, nobody's group.
gid_t overflowGroup()
{
    unsigned long group = 65534;  // the kernel's own default, where it does not say
    if (FILE *file = std::fopen("/proc/sys/kernel/overflowgid", "re"))
    {
        [[maybe_unused]] const int read = std::fscanf(file, "%lu", &group);
        std::fclose(file);
    }
    return gid_t(group);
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

// Drops every capability of the calling thread. A thread whose file-system identity is a
// user's loses the file capabilities by itself, not the others (one of them reads and sets the
// trusted.* attributes that no user may see).
bool dropCapabilities()
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capset, &header, none) == 0;
}

// Takes rights on the calling thread; the errno where they could not be taken whole.
std::optional<int> takeRights(const FileRights &rights)
{
    if (setThreadGroups(rights.groups) != 0)
        return errno;
    setfsgid(rights.group);
    setfsuid(rights.user);
    // Each call gives the identity held before it: asking again tells whether it took.
    if (gid_t(setfsgid(gid_t(-1))) != rights.group || uid_t(setfsuid(uid_t(-1))) != rights.user)
        return EPERM;
    if (!dropCapabilities())
        return EPERM;
    return std::nullopt;
}

// Runs work, an exception it throws given as its reason.
std::optional<RightsFailure> guarded(const std::function<void()> &work)
{
    try
    {
        work();
        return std::nullopt;
    }
    catch (const std::bad_alloc &)
    {
        return RightsFailure{true, ErrorText(ENOMEM)};
    }
    catch (const std::length_error &)
    {
        return RightsFailure{true, ErrorText(ENOMEM)};
    }
    catch (const std::system_error &failure)
    {
        return RightsFailure{true, ErrorText(failure.code().value())};
    }
    catch (const std::exception &failure)
    {
        return RightsFailure{true, DecodeFileName(failure.what())};
    }
    catch (...)
    {
        return RightsFailure{true, u"an unknown failure"};
    }
}

}  // namespace

FileRights RightsOf(uid_t user)
{
    if (const auto account = AccountOf(user))
        return {false, user, account->group, account->groups};
    return {false, user, overflowGroup(), {}};
}

std::optional<RightsFailure> WithRights(const FileRights &rights, const std::function<void()> &work)
{
    if (rights.own)
        return guarded(work);
    std::optional<RightsFailure> failed;
    // Credentials belong to a thread on Linux: this one takes the user's and ends with them.
    try
    {
        std::thread worker(
            [&]
            {
                if (const auto error = takeRights(rights))
                    failed = RightsFailure{false, ErrorText(*error)};
                else
                    failed = guarded(work);
            });
        worker.join();
    }
    catch (const std::system_error &failure)
    {
        // No thread could be made (the system's limit on threads reached, or refused).
        return RightsFailure{false, ErrorText(failure.code().value())};
    }
    catch (const std::bad_alloc &)
    {
        return RightsFailure{false, ErrorText(ENOMEM)};
    }
    return failed;
}

}  // namespace platform
