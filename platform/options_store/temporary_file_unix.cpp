#include "platform/options_store/temporary_file_unix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>

namespace platform
{
namespace
{

constexpr std::string_view Stem = ".Reravodidaroz-saving-";

// Tries at a free name before giving up: each one is random, so only chance takes one.
constexpr int MostTries = 100;

std::string hexadecimal(std::uint64_t number)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    do
    {
        text.insert(text.begin(), digits[number % 16]);
        number /= 16;
    } while (number != 0);
    return text;
}

std::string randomPart()
{
    std::uint64_t value = 0;
    if (getrandom(&value, sizeof value, 0) != ssize_t(sizeof value))
    {
        // No random source: the clock's nanoseconds, which no one can know in advance either.
        timespec now = {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        value = std::uint64_t(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(now.tv_sec);
    }
    return hexadecimal(value);
}

// What a file of the launcher's whose inode is inode is named before its random part.
std::string inodeName(ino_t inode)
{
    return std::string(Stem) + hexadecimal(inode);
}

// Whether name is one the launcher gives the file whose inode is inode (the random part after a
// dash; earlier versions gave none).
bool namedAfter(std::string_view name, ino_t inode)
{
    const std::string prefix = inodeName(inode);
    return name.starts_with(prefix) &&
           (name.size() == prefix.size() || name[prefix.size()] == '-');
}

// Makes fd, a new file, what the launcher's temporary files are: only its owner may read it, and
// it is locked. newMode: the permissions it was made with.
bool prepare(int fd, TemporaryFile &file)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || fchmod(fd, 0600) != 0)
        return false;
    file.newMode = st.st_mode & 0666;
    // A new file, which no one else has had the chance to lock.
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// A named temporary file, for a file system without unnamed ones (NFS, vfat): made under a name
// of its own, then renamed after its inode at once.
std::optional<TemporaryFile> namedTemporary(int folder)
{
    for (int attempt = 0; attempt < MostTries; ++attempt)
    {
        const std::string draft = std::string(Stem) + "new-" + randomPart();
        OwnedFd fd(openat(folder, draft.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd && errno == EEXIST)
            continue;
        if (!fd)
            return std::nullopt;
        TemporaryFile file;
        struct stat st;
        if (prepare(fd.get(), file) && fstat(fd.get(), &st) == 0)
        {
            file.name = inodeName(st.st_ino) + "-" + randomPart();
            if (renameat(folder, draft.c_str(), folder, file.name.c_str()) == 0)
            {
                file.fd = std::move(fd);
                return file;
            }
        }
        const int error = errno;
        unlinkat(folder, draft.c_str(), 0);
        errno = error;
        return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

}  // namespace

std::optional<TemporaryFile> MakeTemporary(int folder)
{
    // Without a name until it is locked and named after its inode, so that a save killed before
    // then leaves nothing behind, and one killed later a file the next save knows for its own.
    OwnedFd fd(openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (!fd)
    {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return namedTemporary(folder);
        return std::nullopt;
    }
    TemporaryFile file;
    struct stat st;
    if (!prepare(fd.get(), file) || fstat(fd.get(), &st) != 0)
        return std::nullopt;
    // The unnamed file is given its name through /proc; where the system shows no /proc (a
    // chroot without it), through a named file instead.
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    for (int attempt = 0; attempt < MostTries; ++attempt)
    {
        file.name = inodeName(st.st_ino) + "-" + randomPart();
        if (linkat(AT_FDCWD, self.c_str(), folder, file.name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        {
            file.fd = std::move(fd);
            return file;
        }
        if (errno == ENOENT && access("/proc/self/fd", F_OK) != 0)
            return namedTemporary(folder);
        if (errno != EEXIST)
            return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

bool SyncFolder(int folder)
{
    const OwnedFd fd(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return !fd || fsync(fd.get()) == 0 || errno == EINVAL || errno == EROFS;
}

void RemoveLeftovers(int folder)
{
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *dir = fdopendir(listing);
    if (!dir)
    {
        close(listing);
        return;
    }
    while (const dirent *entry = readdir(dir))
    {
        // Only spares opening the folder's other files: the inode checked below decides.
        if (!std::string_view(entry->d_name).starts_with(Stem))
            continue;
        OwnedFd fd(openat(listing, entry->d_name,
                          O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!fd)
            continue;
        struct stat locked, named;
        if (fstat(fd.get(), &locked) == 0 && S_ISREG(locked.st_mode) &&
            namedAfter(entry->d_name, locked.st_ino) && flock(fd.get(), LOCK_EX | LOCK_NB) == 0 &&
            fstatat(listing, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
            unlinkat(listing, entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace platform
