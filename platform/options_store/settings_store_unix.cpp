#include "platform/options_store/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "app_info.h"
#include "platform/error_text.h"
#include "platform/options_store/owner_rights_unix.h"
#include "platform/options_store/settings_ini.h"
#include "text/file_name_text.h"
#include "text/utf16.h"

// The options file is written the way that loses nothing: the whole new text goes to a temporary
// file beside it, every write and the fsync are checked, and only then is it renamed over the
// old one. No lock file is used, so nothing a crash leaves behind can block a later save. Each
// temporary file is locked with flock() while it is written, which the system drops when the
// process dies, and named after its own inode number, which no other file is: a later save
// removes the temporary files that no running save has locked, and nothing else.
//
// Where root runs the launcher on options in another user's home, all of it is done with that
// user's rights (owner_rights_unix.h).

namespace platform
{
namespace
{

// folder and name with one separator between them, also where folder is "/".
std::string joined(const std::string &folder, std::string_view name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path += name;
    return path;
}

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
    return joined(homeFolder(), ".config");
}

// The options file in location, or in the user's configuration folder.
std::string storeFile(const std::u16string &location)
{
    const std::string folder = location.empty() ? configFolder() : EncodeFileName(location);
    return joined(folder, EncodeFileName(AppTitle) + ".conf");
}

// The folder of path, which holds a slash: every path here is a folder joined with a name.
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// What the symbolic link at path holds; empty where it is none.
std::string linkText(const std::string &path)
{
    std::string text(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), text.data(), text.size());
    // A link holds less than PATH_MAX bytes, so the second test never decides on Linux: it is
    // there for a system where a link's text could fill the room and be cut.
    if (length <= 0 || std::size_t(length) >= text.size())
        return {};
    text.resize(std::size_t(length));
    return text;
}

// The user whose rights the file work runs with.
uid_t currentUser()
{
    return uid_t(setfsuid(uid_t(-1)));
}

// A user's name for messages, or their number where the system knows no name.
std::u16string userName(uid_t user)
{
    std::vector<char> buffer(16384);
    passwd entry;
    passwd *found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return DecodeFileName(found->pw_name);
    return u"user " + DecimalText(std::size_t(user));
}

std::u16string groupName(gid_t group)
{
    std::vector<char> buffer(16384);
    struct group entry;
    struct group *found = nullptr;
    if (getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return DecodeFileName(found->gr_name);
    return u"number " + DecimalText(std::size_t(group));
}

// " belongs to root and" where what is at path belongs to another user than the one the work
// runs as: then that, not a permission the user could change, is what stands in the way.
std::u16string ownerOfOther(const std::string &path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || st.st_uid == currentUser())
        return {};
    return u" belongs to " + userName(st.st_uid) + u" and";
}

// Makes folder and the folders above it that are missing; says why where that cannot be done.
std::optional<std::u16string> makeFolders(const std::string &folder)
{
    const std::u16string name = DecodeFileName(folder);
    struct stat st;
    if (stat(folder.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return std::nullopt;
        return name + u" is a file, not a folder (" + ErrorText(ENOTDIR) + u")";
    }
    // A link to nothing is the user's own, and says where the folder should be: it is not made
    // here.
    if (errno == ENOENT && lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return name + u" is a link to " + DecodeFileName(linkText(folder)) +
               u", which does not exist";
    // The folders above first: one may be missing, or a file may stand in the way, and what is
    // wrong is said of it. ("/" is always there, which ends it.)
    if (auto problem = makeFolders(folderOf(folder)))
        return problem;
    if (mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST)
        return std::nullopt;
    const int made = errno;
    return u"the folder " + name + u" could not be made (" + ErrorText(made) + u")";
}

// An options file holds three short values; one beyond this is none the launcher wrote, and is
// neither read into memory nor replaced.
constexpr off_t LargestFile = 1024 * 1024;

enum class ReadResult
{
    Read,
    Absent,
    NotAFile,  // a folder, a pipe, a socket or a device stands in its place
    TooLarge,  // larger than LargestFile
    Failed,    // errno says why
};

// The file's content, and its status (permissions, owner, size) where it is a file.
ReadResult readFile(const std::string &path, std::string &content, struct stat *status = nullptr)
{
    content.clear();
    // Without blocking: a pipe or a device in the file's place must not hang the launcher.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        if (errno == ENOENT)
            return ReadResult::Absent;
        // A socket, or a device without its driver.
        return errno == ENXIO ? ReadResult::NotAFile : ReadResult::Failed;
    }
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

// A file that cannot be replaced by a new one (it has several names, or is mounted on its own)
// is written in place. Until it holds the new text whole, a complete copy of that text lies
// beside it under this name, which readers take instead: so a kill at any moment leaves the old
// text or the new one to be read, never a mix.
std::string copyName(const struct stat &file)
{
    return ".Reravodidaroz-copy-" + hexadecimal(file.st_dev) + "-" + hexadecimal(file.st_ino);
}

bool unchanged(const struct stat &before, const struct stat &after)
{
    return before.st_ino == after.st_ino && before.st_dev == after.st_dev &&
           before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec &&
           before.st_ctim.tv_sec == after.st_ctim.tv_sec &&
           before.st_ctim.tv_nsec == after.st_ctim.tv_nsec;
}

// The options text of the file at target: its content, or the copy beside it that an in-place
// save is writing, or was killed writing. status: the file's own, where it is a file.
ReadResult readOptions(const std::string &target, std::string &content, struct stat *status)
{
    ReadResult read = ReadResult::Failed;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        read = readFile(target, content, status);
        if (read != ReadResult::Read)
            return read;
        std::string copied;
        if (readFile(joined(folderOf(target), copyName(*status)), copied) == ReadResult::Read)
        {
            content = std::move(copied);
            return read;
        }
        // No copy, and the file the same as when it was first looked at: no in-place save
        // came and went while it was read.
        struct stat now;
        if (stat(target.c_str(), &now) == 0 && unchanged(*status, now))
            return read;
    }
    return read;
}

// The file a save writes: the file itself, or the end of the chain of symbolic links in its
// place, as the system follows it, so that each link the user keeps (to a folder of dotfiles,
// say) stays a link, and the file the last one names is the one made. Empty where the chain
// never ends.
std::string fileToReplace(const std::string &file)
{
    std::string at = file;
    // As many links as the system itself follows (40), and a look at where the last one leads.
    for (int step = 0; step <= 40; ++step)
    {
        // Empty where at is no link (or nothing at all): the end of the chain.
        const std::string target = linkText(at);
        if (target.empty())
            return at;
        at = target.front() == '/' ? target : joined(folderOf(at), target);
    }
    return {};
}

// Temporary files are named this and their inode number in hexadecimal.
constexpr std::string_view TemporaryStem = ".Reravodidaroz-saving-";

std::string temporaryName(ino_t inode)
{
    return std::string(TemporaryStem) + hexadecimal(inode);
}

// Removes the temporary files of saves that never finished, those no running save holds. A save
// killed midway (the launcher killed, the machine off) leaves its temporary file behind, a copy
// of the options that nothing else would ever take away; each save clears them, telling them
// from the files of saves still running in other launchers by their lock, which the system
// drops when a process dies. A file that is not named after its own inode is no launcher's,
// whatever its name, and stays.
void removeLeftovers(const std::string &folder)
{
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return;
    const int dirFd = dirfd(dir);
    while (const dirent *entry = readdir(dir))
    {
        // Only spares opening the folder's other files: the name checked below decides.
        if (!std::string_view(entry->d_name).starts_with(TemporaryStem))
            continue;
        const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat locked, named;
        if (fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) &&
            entry->d_name == temporaryName(locked.st_ino) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_ino == named.st_ino && locked.st_dev == named.st_dev)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// Locks fd for as long as it is open.
void lock(int fd)
{
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR)
    {
    }
}

// A new temporary file in folder, open and locked, named after its inode, that only the user
// may read for now; -1 with errno on failure. newMode: the permissions a new file gets there,
// the user's umask or the folder's default ACL applied by the kernel itself to a file made for
// read and write by all (umask() would change the mask of the whole process for a moment).
int createTemporary(const std::string &folder, std::string &name, mode_t &newMode)
{
    auto made = [&](int fd) -> bool
    {
        struct stat st;
        if (fstat(fd, &st) != 0 || fchmod(fd, 0600) != 0)
            return false;
        newMode = st.st_mode & 0666;
        lock(fd);
        name = joined(folder, temporaryName(st.st_ino));
        return true;
    };
    // Without a name until it is locked and named after its inode, so that a save killed before
    // then leaves nothing behind, and one killed later a file the next save knows for its own.
    int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd >= 0)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        if (made(fd) &&
            linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return fd;
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    // A file system without unnamed files (NFS, vfat): a named one, marked by a rename at once.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return -1;
    for (std::random_device random;;)
    {
        const std::string draft =
            joined(folder, std::string(TemporaryStem) + "new-" + std::to_string(random()));
        fd = open(draft.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        if (made(fd) && rename(draft.c_str(), name.c_str()) == 0)
            return fd;
        const int error = errno;
        unlink(draft.c_str());
        close(fd);
        errno = error;
        return -1;
    }
}

// The names of the extended attributes of the file at path, or of fd where path is empty; none
// where the file system keeps none.
std::optional<std::vector<std::string>> attributeNames(const std::string &path, int fd)
{
    for (;;)
    {
        const ssize_t size =
            path.empty() ? flistxattr(fd, nullptr, 0) : llistxattr(path.c_str(), nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>()) : std::nullopt;
        std::string list(std::size_t(size), '\0');
        const ssize_t got = path.empty() ? flistxattr(fd, list.data(), list.size())
                                         : llistxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue;  // one was added meanwhile
        if (got < 0)
            return std::nullopt;
        std::vector<std::string> names;
        for (std::size_t at = 0; at < std::size_t(got);)
        {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
}

// An extended attribute's value; none where it cannot be read.
std::optional<std::string> attribute(const std::string &path, int fd, const std::string &name)
{
    for (;;)
    {
        const ssize_t size = path.empty() ? fgetxattr(fd, name.c_str(), nullptr, 0)
                                          : lgetxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(std::size_t(size), '\0');
        const ssize_t got = path.empty()
                                ? fgetxattr(fd, name.c_str(), value.data(), value.size())
                                : lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        value.resize(std::size_t(got));
        return value;
    }
}

// How an extended attribute is named in a message: the access control list by what it is.
std::u16string attributeShown(const std::string &name)
{
    if (name == "system.posix_acl_access")
        return u"an access control list";
    return u"the extended attribute " + DecodeFileName(name);
}

// Gives the file at fd the extended attributes of the file at from, its access control list
// among them, and takes away those it has that the other lacks; why not where one of them cannot
// be given.
std::optional<std::u16string> copyAttributes(const std::string &from, int fd)
{
    const auto wanted = attributeNames(from, -1);
    if (!wanted)
        return u"has extended attributes that could not be read (" + ErrorText(errno) + u")";
    const auto present = attributeNames({}, fd);
    for (const std::string &name : present.value_or(std::vector<std::string>()))
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return u"lacks " + attributeShown(name) +
                   u" that a new file there gets, and could not "
                   u"be given one without it (" +
                   ErrorText(errno) + u")";
    for (const std::string &name : *wanted)
    {
        const std::optional<std::string> value = attribute(from, -1, name);
        if (!value)
            return u"has " + attributeShown(name) + u" that could not be read (" +
                   ErrorText(errno) + u")";
        if (attribute({}, fd, name) == value)
            continue;
        if (fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
            return u"has " + attributeShown(name) + u", which a new file could not be given (" +
                   ErrorText(errno) + u")";
    }
    return std::nullopt;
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
            return u"the folder " + name + ownerOfOther(folder) + u" may not be written to (" +
                   ErrorText(error) + u")";
        default:
            return u"nothing can be written in the folder " + name + u" (" + ErrorText(error) +
                   u")";
    }
}

// Syncs folder, so that a rename or a removal in it lasts; false with errno where it could not.
bool syncFolder(const std::string &folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    close(fd);
    errno = error;
    return synced;
}

// Writes bytes from the start of the file at fd, all of them or fails with errno.
bool writeAllAt(int fd, std::string_view bytes)
{
    for (off_t at = 0; !bytes.empty();)
    {
        const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), at);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(std::size_t(written));
        at += written;
    }
    return true;
}

// Writes content into the file at target itself, as it was when it was read (was, old), the
// new text being whole in the locked temporary file already: that file becomes the copy beside
// it until the file holds the text. The reason where it could not be written.
std::optional<std::u16string> writeInPlace(const std::string &target, const struct stat &was,
                                           const std::string &old, const std::string &temporary,
                                           const std::string &content)
{
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return ErrorText(errno);
    struct stat st;
    if (fstat(fd, &st) != 0 || st.st_ino != was.st_ino || st.st_dev != was.st_dev)
    {
        close(fd);
        return u"another program put a new file in its place meanwhile";
    }
    // One in-place save at a time: other launchers' wait their turn.
    lock(fd);
    const std::string folder = folderOf(target);
    const std::string copy = joined(folder, copyName(st));
    if (rename(temporary.c_str(), copy.c_str()) != 0 || !syncFolder(folder))
    {
        const std::u16string why = ErrorText(errno);
        unlink(temporary.c_str());
        close(fd);
        return why;
    }
    std::optional<std::u16string> failure;
    if (!writeAllAt(fd, content) || ftruncate(fd, off_t(content.size())) != 0 || fsync(fd) != 0)
    {
        failure = ErrorText(errno);
        // The old text back, so that the failure leaves the options as they were; where even
        // that fails, the copy stays, and readers take the new text from it.
        if (!writeAllAt(fd, old) || ftruncate(fd, off_t(old.size())) != 0 || fsync(fd) != 0)
        {
            close(fd);
            return failure;
        }
    }
    unlink(copy.c_str());
    close(fd);
    if (!syncFolder(folder) && !failure)
        return ErrorText(errno);
    return failure;
}

// The save itself, done with the rights it is to have.
std::optional<SettingsFailure> save(const std::string &file, std::u16string_view section,
                                    std::span<const SettingValue> values)
{
    auto failure = [&file](std::u16string reason) {
        return SettingsFailure{DecodeFileName(file), std::move(reason)};
    };

    if (auto problem = makeFolders(folderOf(file)))
        return failure(std::move(*problem));
    const std::string target = fileToReplace(file);
    if (target.empty())
        return failure(u"it is a link that leads round in a circle (" + ErrorText(ELOOP) + u")");
    // Where the options file is a link, what is wrong is said of the file it leads to.
    const std::u16string through = target == file
                                       ? std::u16string()
                                       : u"it is a link to " + DecodeFileName(target) + u", and ";
    const std::u16string it = through.empty() ? u"it" : through + u"that file";
    const std::string folder = folderOf(target);

    // What the file holds beyond the options is kept, so it must be read whole first.
    std::string old;
    struct stat was = {};
    const ReadResult read = readOptions(target, old, &was);
    if (read == ReadResult::Failed)
        return failure(it + u" could not be read (" + ErrorText(errno) + u")");
    if (read == ReadResult::NotAFile)
        return failure(through + u"something other than a file stands in its place");
    if (read == ReadResult::TooLarge)
        return failure(it + u" holds " + DecimalText(std::size_t(was.st_size)) +
                       u" bytes, more than an options file may (1 MiB), so it was left as it is");
    const bool replacing = read == ReadResult::Read;
    // A file the user made read-only stays as it is: the rename below would replace it whatever
    // its own permissions say. Its mode decides as well as the access check, which lets root
    // write anything.
    if (replacing && (was.st_mode & 0222) == 0)
        return failure(it + u" may not be written to (" + ErrorText(EACCES) + u")");
    if (replacing && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    {
        const int error = errno;
        return failure(it + ownerOfOther(target) + u" may not be written to (" + ErrorText(error) +
                       u")");
    }
    // A new file would leave the other names with the old text: the file is written in place.
    const bool inPlace = replacing && was.st_nlink > 1;

    const std::string content = WithIniValues(old, section, values);
    // Never a file the next start would refuse to read.
    if (content.size() > std::size_t(LargestFile))
        return failure(u"with the new options " + it + u" would hold " +
                       DecimalText(content.size()) +
                       u" bytes, more than an options file may (1 MiB), so it was left as it is");

    removeLeftovers(folder);
    std::string temporary;
    mode_t newMode = 0600;
    const int fd = createTemporary(folder, temporary, newMode);
    if (fd < 0)
        return failure(through + folderProblem(folder, errno));
    auto abandon = [&](std::u16string reason)
    {
        unlink(temporary.c_str());
        close(fd);
        return failure(std::move(reason));
    };
    if (!writeAllAt(fd, content))
        return abandon(ErrorText(errno));
    auto inPlaceSave = [&]() -> std::optional<SettingsFailure>
    {
        // The copy is for whoever may read the file.
        if (fchmod(fd, was.st_mode & 0777) != 0 || fsync(fd) != 0)
            return abandon(ErrorText(errno));
        const std::optional<std::u16string> problem =
            writeInPlace(target, was, old, temporary, content);
        close(fd);
        if (problem)
            return failure(it + u" could not be written in place (" + *problem + u")");
        return std::nullopt;
    };
    if (inPlace)
        return inPlaceSave();
    // The file replaced keeps its owner and group: root saving another user's options must not
    // take them from that user.
    struct stat made = {};
    if (replacing && fstat(fd, &made) == 0 &&
        (made.st_uid != was.st_uid || made.st_gid != was.st_gid) &&
        fchown(fd, was.st_uid, was.st_gid) != 0)
    {
        const std::u16string why = ErrorText(errno);
        if (made.st_uid == was.st_uid)
            return abandon(it + u" belongs to the group " + groupName(was.st_gid) +
                           u", and a new file could not be given to that group (" + why +
                           u"), so it was left as it is");
        return abandon(it + u" belongs to " + userName(was.st_uid) +
                       u", and a new file could not be given to them (" + why +
                       u"), so it was left as it is");
    }
    if (replacing)
        if (auto problem = copyAttributes(target, fd))
            return abandon(it + u" " + *problem + u", so it was left as it is");
    // The old file's permissions, or a new file's; set once the text is in, so that until then
    // only the user may read it.
    if (fchmod(fd, replacing ? was.st_mode & 07777 : newMode) != 0 || fsync(fd) != 0)
        return abandon(ErrorText(errno));
    // Locked until renamed, so no other save takes it for a leftover.
    if (rename(temporary.c_str(), target.c_str()) != 0)
    {
        // Mounted on its own, as a container's volume is: only its content can change.
        if (errno == EBUSY && replacing)
            return inPlaceSave();
        return abandon(ErrorText(errno));
    }
    close(fd);
    // The copy of an in-place save killed midway, which the new file makes old.
    if (replacing)
        unlink(joined(folder, copyName(was)).c_str());

    // The rename itself lasts only once the folder is on disk too.
    if (!syncFolder(folder))
        return failure(ErrorText(errno));
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<std::u16string>> SettingsStore::read(
    std::u16string_view section, std::span<const std::u16string_view> keys) const
{
    const std::string file = storeFile(location_);
    std::string content;
    ReadResult result = ReadResult::Failed;
    WithRights(RightsOver(file),
               [&]
               {
                   struct stat status;
                   const std::string target = fileToReplace(file);
                   result = readOptions(target.empty() ? file : target, content, &status);
               });
    if (result != ReadResult::Read)
        return std::vector<std::optional<std::u16string>>(keys.size());
    return ReadIniValues(content, section, keys);
}

std::optional<SettingsFailure> SettingsStore::write(std::u16string_view section,
                                                    std::span<const SettingValue> values) const
{
    const std::string file = storeFile(location_);
    const FileRights rights = RightsOver(file);
    std::optional<SettingsFailure> result;
    if (const auto error = WithRights(rights, [&] { result = save(file, section, values); }))
        return SettingsFailure{DecodeFileName(file), u"they lie in the home of " +
                                                         userName(rights.user) +
                                                         u", whose rights could not be taken (" +
                                                         ErrorText(*error) + u")"};
    return result;
}

}  // namespace platform
