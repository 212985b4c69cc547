#include "platform/options_store/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app_info.h"
#include "platform/error_text.h"
#include "platform/options_store/settings_ini.h"
#include "text/file_name_text.h"
#include "text/utf16.h"

// The options file is written the way that loses nothing: the whole new text goes to a temporary
// file beside it, every write and the fsync are checked, and only then is it renamed over the
// old one. No lock file is used, so nothing a crash leaves behind can block a later save. Each
// temporary file is locked with flock() while it is written, which the system drops when the
// process dies: a later save removes the temporary files no running save has locked.

namespace platform
{
namespace
{

// $HOME where it is an absolute path, as the XDG rules take it; a relative one would put the
// options under whatever folder the launcher was started from.
std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd *user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

// The folder QSettings(NativeFormat, UserScope) used, so the options earlier versions stored are
// found: $XDG_CONFIG_HOME where it is an absolute path, else ~/.config.
std::string configFolder()
{
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return config;
    return homeFolder() + "/.config";
}

// The options file in location, or in the user's configuration folder.
std::string storeFile(const std::u16string &location)
{
    const std::string folder = location.empty() ? configFolder() : EncodeFileName(location);
    return folder + "/" + EncodeFileName(AppTitle) + ".conf";
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string &path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// Makes folder and the folders above it that are missing. On failure, failed is the folder that
// could not be made or is in the way, and errno says why.
bool makeFolders(const std::string &folder, std::string &failed)
{
    struct stat st;
    if (stat(folder.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return true;
        failed = folder;
        errno = ENOTDIR;
        return false;
    }
    const int error = errno;
    const std::string parent = folderOf(folder);
    // A file on the way: that file is what is wrong.
    if (error == ENOTDIR && parent != folder && !makeFolders(parent, failed))
        return false;
    if (error != ENOENT)
    {
        failed = folder;
        errno = error;
        return false;
    }
    if (parent != folder && !makeFolders(parent, failed))
        return false;
    if (mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
        return true;
    failed = folder;
    return false;
}

// An options file holds three short values; one beyond this is none the launcher wrote, and is
// neither read into memory nor replaced.
constexpr off_t LargestFile = 1024 * 1024;

enum class ReadResult
{
    Read,
    Absent,
    NotAFile,  // a folder, a pipe or a device stands in its place
    TooLarge,  // larger than LargestFile
    Failed,    // errno says why
};

// The file's content, and its status (permissions, owner, size) where it is a file.
ReadResult readFile(const std::string &path, std::string &content, struct stat *status = nullptr)
{
    content.clear();
    // Without blocking: a pipe or a device in the file's place must not hang the launcher.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? ReadResult::Absent : ReadResult::Failed;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        close(fd);
        return ReadResult::NotAFile;
    }
    if (status)
        *status = st;
    if (st.st_size > LargestFile)
    {
        close(fd);
        return ReadResult::TooLarge;
    }
    char buffer[16384];
    for (;;)
    {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            errno = error;
            return ReadResult::Failed;
        }
        content.append(buffer, std::size_t(got));
        // Grown past the limit since it was looked at.
        if (content.size() > std::size_t(LargestFile))
        {
            close(fd);
            if (status)
                status->st_size = off_t(content.size());
            return ReadResult::TooLarge;
        }
    }
    close(fd);
    return ReadResult::Read;
}

// The file a save replaces: the file itself, or the file a symbolic link in its place names, so
// that a link the user keeps (to a folder of dotfiles, say) stays a link.
std::string fileToReplace(const std::string &file)
{
    struct stat st;
    if (lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return file;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(file.c_str(), target.data(), target.size());
    if (length <= 0 || std::size_t(length) >= target.size())
        return file;
    target.resize(std::size_t(length));
    if (target.front() != '/')
        target = folderOf(file) + "/" + target;
    // A link to a link: one more step through the whole chain.
    if (char *resolved = realpath(target.c_str(), nullptr))
    {
        target = resolved;
        std::free(resolved);
    }
    return target;
}

const std::string SavingMark = ".saving-";

// Removes the temporary files of saves that never finished, those no running save holds. A save
// killed midway (the launcher killed, the machine off) leaves its temporary file behind, a copy
// of the options that nothing else would ever take away; each save clears them, telling them
// from the files of saves still running in other launchers by their lock, which the system
// drops when a process dies.
void removeLeftovers(const std::string &target)
{
    const std::string folder = folderOf(target);
    const std::string stem = nameOf(target) + SavingMark;
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = dirfd(dir);
    while (const dirent *entry = readdir(dir))
    {
        if (std::strncmp(entry->d_name, stem.c_str(), stem.size()) != 0)
            continue;
        const int fd = openat(dirFd, entry->d_name, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat locked, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &locked) == 0 &&
            fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// A new temporary file beside target, open and locked, with only the user allowed to read it;
// -1 with errno on failure.
int createLockedTemporary(const std::string &target, std::string &name)
{
    for (;;)
    {
        name = target + SavingMark + "XXXXXX";
        const int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        while (flock(fd, LOCK_EX) != 0 && errno == EINTR)
        {
        }
        // A save that cleaned up between our open and our lock took the name away: start over.
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_nlink == 0)
        {
            close(fd);
            continue;
        }
        return fd;
    }
}

// The permissions a new file gets in folder: what the kernel gives a file made there for read
// and write by all, the user's umask (or the folder's default ACL) applied. Learnt from a file
// made and removed at once beside the temporary one, named after it: umask() itself would change
// the mask of the whole process for a moment, under its other threads' feet. The user alone
// where even that cannot be done.
mode_t newFileMode(const std::string &temporary)
{
    const std::string probe = temporary + "-mode";
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return 0600;
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    close(fd);
    unlink(probe.c_str());
    return known ? st.st_mode & 0666 : 0600;
}

// A user's name for messages, or their number where the system knows no name.
std::u16string userName(uid_t user)
{
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return DecodeFileName(found->pw_name);
    return u"user " + DecimalText(std::size_t(user));
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

// Why nothing could be made in folder, by errno: its own name and what is wrong with it.
std::u16string folderProblem(const std::string &folder, int error)
{
    const std::u16string name = DecodeFileName(folder);
    switch (error)
    {
        case ENOENT:
            return u"the folder " + name + u" does not exist";
        case ENOTDIR:
            return name + u" is not a folder";
        case EACCES:
        case EPERM:
        case EROFS:
            return u"the folder " + name + u" may not be written to (" + ErrorText(error) + u")";
        default:
            return u"nothing can be written in the folder " + name + u" (" + ErrorText(error) +
                   u")";
    }
}

}  // namespace

std::vector<std::optional<std::u16string>> SettingsStore::read(
    std::u16string_view section, std::span<const std::u16string_view> keys) const
{
    std::string content;
    if (readFile(storeFile(location_), content) != ReadResult::Read)
        return std::vector<std::optional<std::u16string>>(keys.size());
    return ReadIniValues(content, section, keys);
}

std::optional<SettingsFailure> SettingsStore::write(std::u16string_view section,
                                                    std::span<const SettingValue> values) const
{
    const std::string file = storeFile(location_);
    auto failure = [&file](std::u16string reason) {
        return SettingsFailure{DecodeFileName(file), std::move(reason)};
    };

    std::string failedFolder;
    if (!makeFolders(folderOf(file), failedFolder))
    {
        const int error = errno;
        if (error == ENOTDIR)
            return failure(DecodeFileName(failedFolder) + u" is a file, not a folder (" +
                           ErrorText(error) + u")");
        return failure(u"the folder " + DecodeFileName(failedFolder) + u" could not be made (" +
                       ErrorText(error) + u")");
    }
    const std::string target = fileToReplace(file);
    // Where the options file is a link, what is wrong is said of the file it leads to.
    const std::u16string through = target == file
                                       ? std::u16string()
                                       : u"it is a link to " + DecodeFileName(target) + u", and ";
    const std::u16string it = through.empty() ? u"it" : through + u"that file";

    // What the file holds beyond the options is kept, so it must be read whole first.
    std::string old;
    struct stat was = {};
    const ReadResult read = readFile(target, old, &was);
    if (read == ReadResult::Failed)
        return failure(it + u" could not be read (" + ErrorText(errno) + u")");
    if (read == ReadResult::NotAFile)
        return failure(through + u"something other than a file stands in its place");
    if (read == ReadResult::TooLarge)
        return failure(it + u" holds " + DecimalText(std::size_t(was.st_size)) +
                       u" bytes, more than an options file may (1 MiB), so it was left as it is");
    // A file the user made read-only stays as it is: the rename below would replace it whatever
    // its own permissions say. Its mode decides as well as the access check, which lets root
    // write anything.
    if (read == ReadResult::Read && (was.st_mode & 0222) == 0)
        return failure(it + u" may not be written to (" + ErrorText(EACCES) + u")");
    if (read == ReadResult::Read && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failure(it + u" may not be written to (" + ErrorText(errno) + u")");

    const std::string content = WithIniValues(old, section, values);
    // Never a file the next start would refuse to read.
    if (content.size() > std::size_t(LargestFile))
        return failure(u"with the new options " + it + u" would hold " +
                       DecimalText(content.size()) +
                       u" bytes, more than an options file may (1 MiB), so it was left as it is");

    removeLeftovers(target);
    std::string temporary;
    const int fd = createLockedTemporary(target, temporary);
    if (fd < 0)
        return failure(through + folderProblem(folderOf(target), errno));
    auto abandon = [&](std::u16string reason)
    {
        unlink(temporary.c_str());
        close(fd);
        return failure(std::move(reason));
    };
    if (!writeAll(fd, content))
        return abandon(ErrorText(errno));
    // The file replaced keeps its owner and group: root saving another user's options must not
    // take them from that user.
    struct stat made = {};
    if (read == ReadResult::Read && fstat(fd, &made) == 0 &&
        (made.st_uid != was.st_uid || made.st_gid != was.st_gid) &&
        fchown(fd, was.st_uid, was.st_gid) != 0)
        return abandon(it + u" belongs to " + userName(was.st_uid) +
                       u", and a new file could not be given to them (" + ErrorText(errno) +
                       u"), so it was left as it is");
    // The old file's permissions, or a new file's; set once the text is in, so that until then
    // only the user may read it.
    if (fchmod(fd, read == ReadResult::Read ? was.st_mode & 07777 : newFileMode(temporary)) != 0)
        return abandon(ErrorText(errno));
    if (fsync(fd) != 0)
        return abandon(ErrorText(errno));
    // Locked until renamed, so no other save takes it for a leftover.
    if (rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(ErrorText(errno));
    close(fd);

    // The rename itself lasts only once the folder is on disk too.
    const int folderFd = open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0)
    {
        const bool synced = fsync(folderFd) == 0 || errno == EINVAL || errno == EROFS;
        const int error = errno;
        close(folderFd);
        if (!synced)
            return failure(ErrorText(error));
    }
    return std::nullopt;
}

}  // namespace platform
