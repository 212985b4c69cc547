#pragma once

// What the Linux tests of files and programs share: the bytes of paths, files written and read
// back, the options saved and read through the real store, and work done as an unprivileged
// user, in a child process of its own.

#include <dirent.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/launcher_settings.h"
#include "support/doctest_text.h"
#include "support/test_folder.h"
#include "text/file_name_text.h"

// The user that root's tests run as where permissions matter: root may write anywhere.
inline constexpr uid_t UnprivilegedUser = 65534;  // nobody

inline std::string bytesOf(std::u16string_view text)
{
    return EncodeFileName(text);
}

inline std::string optionsFile(const TestSettings &settings)
{
    return bytesOf(settings.location()) + "/Reravodidaroz.conf";
}

inline std::string contentsOf(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

inline bool writeFile(const std::string &path, const std::string &content, mode_t mode = 0644)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    const bool written =
        fd >= 0 && write(fd, content.data(), content.size()) == ssize_t(content.size());
    return fd >= 0 && close(fd) == 0 && written;
}

// The files this process holds open, as the system counts them.
// An access control list as the kernel stores it in system.posix_acl_access or _default: a
// version, then per entry its tag, permissions and id (none for the owner, group, mask, other).
struct AclEntry
{
    std::uint16_t tag;  // 0x01 the owner, 0x02 a user, 0x04 the group, 0x10 the mask, 0x20 others
    std::uint16_t permissions;
    std::uint32_t id = 0xFFFFFFFF;
};

inline std::string aclBytes(std::initializer_list<AclEntry> entries)
{
    std::string bytes("\x02\x00\x00\x00", 4);
    for (const AclEntry &entry : entries)
    {
        for (int k = 0; k < 2; ++k)
            bytes += char(entry.tag >> (8 * k));
        for (int k = 0; k < 2; ++k)
            bytes += char(entry.permissions >> (8 * k));
        for (int k = 0; k < 4; ++k)
            bytes += char(entry.id >> (8 * k));
    }
    return bytes;
}

inline std::size_t openFiles()
{
    std::size_t count = 0;
    if (DIR *dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

// The temporary files of saves left in a folder, and the copies of in-place saves.
inline std::vector<std::string> leftovers(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    while (dir)
    {
        const dirent *entry = readdir(dir);
        if (!entry)
            break;
        if (std::string_view(entry->d_name).starts_with(".Reravodidaroz-"))
            names.emplace_back(entry->d_name);
    }
    if (dir)
        closedir(dir);
    return names;
}

// Those left in the options' folder.
inline std::vector<std::string> leftovers(const TestSettings &settings)
{
    return leftovers(bytesOf(settings.location()));
}

// Runs work in a child process and gives what it wrote to its pipe.
template <typename Work>
std::string inChild(Work work)
{
    int channel[2];
    REQUIRE(pipe(channel) == 0);
    const pid_t child = fork();
    REQUIRE(child >= 0);
    if (child == 0)
    {
        close(channel[0]);
        const std::string said = work();
        [[maybe_unused]] const ssize_t written = write(channel[1], said.data(), said.size());
        _exit(0);
    }
    close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(got));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return said;
}

// inChild, as the unprivileged user when the tests run as root (as themselves otherwise).
template <typename Work>
std::string asTheUser(Work work)
{
    return inChild(
        [&]
        {
            if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(UnprivilegedUser) != 0 ||
                                   setuid(UnprivilegedUser) != 0))
                return std::string("could not become an unprivileged user");
            return work();
        });
}

// Whether the unprivileged user that root's tests act as may reach the folders the tests make
// (the temporary folder, and / above it): not where no one but root may enter / (a system unpacked
// into a folder of mode 0700). A test in which that user acts is left out there, with a message
// that names what is missing. Always true for the tests of an ordinary user, who act as themselves.
inline bool theUserReachesTheTests()
{
    static const std::string unreachable = []
    {
        if (geteuid() != 0)
            return std::string();
        return asTheUser(
            []
            {
                const char *variable = std::getenv("TMPDIR");
                const std::string temporary = variable && *variable ? variable : "/tmp";
                for (const std::string &folder : {std::string("/"), temporary})
                    if (access(folder.c_str(), X_OK) != 0)
                        return folder + " (" + std::strerror(errno) + ")";
                return std::string();
            });
    }();
    if (!unreachable.empty())
        MESSAGE("skipped: this machine gives the tests no unprivileged user who can reach their "
                "files: user "
                << UnprivilegedUser << " may not enter " << unreachable);
    return unreachable.empty();
}

// What a child says where the machine does not give it what its test needs, followed by what
// that is: the test is then left out with a message that names it, never failed.
inline constexpr std::string_view Missing = "missing: ";

inline std::string missing(const std::string &what)
{
    return std::string(Missing) + what;
}

// True, with a message that names what was missing, where a child said so.
inline bool leftOut(const std::string &said)
{
    if (!said.starts_with(Missing))
        return false;
    MESSAGE("skipped: this machine gives the tests no " << said.substr(Missing.size()));
    return true;
}

// inChild, in a mount namespace of the child's own, so that the machine's mounts stay as they
// are: mounts() makes the child's mounts (false, errno set, where one fails), then work runs.
// Where the system gives no namespace, or keeps its mounts from the child's (in a chroot, whose
// root is no mount point, or a container), or refuses the mounts themselves, what was missing.
template <typename Mounts, typename Work>
std::string inOwnMounts(Mounts mounts, Work work)
{
    return inChild(
        [&]
        {
            if (unshare(CLONE_NEWNS) != 0)
                return missing("mount namespace of their own (" + std::string(strerror(errno)) +
                               ")");
            if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return missing("private mounts (/ could not be made private: " +
                               std::string(strerror(errno)) +
                               "; in a chroot / is no mount point)");
            if (!mounts())
            {
                const int error = errno;
                // Refused, or a kind of file system the system does not have: what is missing.
                if (error == EPERM || error == EACCES || error == ENODEV || error == ENOSYS ||
                    error == EINVAL)
                    return missing("mount the test needs (" + std::string(strerror(error)) + ")");
                return "could not mount (" + std::string(strerror(error)) + ")";
            }
            return work();
        });
}

#if defined(__x86_64__)
inline constexpr std::uint32_t ThisArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t ThisArchitecture = AUDIT_ARCH_AARCH64;
#else
inline constexpr std::uint32_t ThisArchitecture = 0;
#endif

// The system calls of this process from here on: each of calls fails with error, and so does
// every open that asks for an unnamed file (O_TMPFILE) where unnamed is set, as on a file
// system without them (NFS, vfat). False where no filter can be set.
inline bool refuseCalls(std::initializer_list<long> calls, int error, bool unnamed = false)
{
    if (ThisArchitecture == 0)
    {
        errno = ENOSYS;
        return false;
    }
    const std::uint32_t refused = SECCOMP_RET_ERRNO | std::uint32_t(error);
    std::vector<sock_filter> rules = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, ThisArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    for (const long call : calls)
    {
        rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(call), 0, 1));
        rules.push_back(BPF_STMT(BPF_RET | BPF_K, refused));
    }
    if (unnamed)
    {
        constexpr std::uint32_t tmpfile = 020000000;  // __O_TMPFILE, the bit O_TMPFILE adds
        rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3));
        // The flags' lower half, where the bit lies on either byte order.
        rules.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                                 offsetof(seccomp_data, args) + 2 * sizeof(std::uint64_t) +
                                     (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4)));
        rules.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, tmpfile, 0, 1));
        rules.push_back(BPF_STMT(BPF_RET | BPF_K, refused));
    }
    rules.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program = {std::uint16_t(rules.size()), rules.data()};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// inChild, with calls refused as refuseCalls refuses them; what is missing where the system
// lets the child filter no system calls.
template <typename Work>
std::string inChildRefusing(std::initializer_list<long> calls, int error, bool unnamed, Work work)
{
    return inChild(
        [&]
        {
            return refuseCalls(calls, error, unnamed)
                       ? work()
                       : missing("system call filter (" + std::string(strerror(errno)) + ")");
        });
}

// Makes path the unprivileged user's own, where the tests run as root.
inline bool handToTheUser(const std::string &path)
{
    return geteuid() != 0 || lchown(path.c_str(), UnprivilegedUser, UnprivilegedUser) == 0;
}

// Sets an environment variable while alive, and puts back what was there.
class Environment
{
public:
    Environment(const char *name, const std::string &value) : name_(name)
    {
        if (const char *old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Environment()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    const char *name_;
    std::optional<std::string> old_;
};
