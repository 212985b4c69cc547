#include "platform/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app_info.h"
#include "platform/settings_ini.h"
#include "platform/spawn_unix.h"
#include "text/file_name_text.h"

// The options file is written the way that loses nothing: the whole new text goes to a temporary
// file beside it, every write and the fsync are checked, and only then is it renamed over the
// old one. No lock file is used, so nothing a crash leaves behind can block a later save. Each
// temporary file is held under an flock() while it is written, which the system drops when the
// process dies: a later save removes the temporary files nobody holds any more.

namespace platform
{
namespace
{

std::u16string location;  // empty: the user's own configuration folder

std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd *user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return "/";
}

// The folder QSettings(NativeFormat, UserScope) used, so the options earlier versions stored are
// found: $XDG_CONFIG_HOME where it is an absolute path, else ~/.config.
std::string configFolder()
{
    if (!location.empty())
        return EncodeFileName(location);
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return config;
    return homeFolder() + "/.config";
}

std::string storeFile()
{
    return configFolder() + "/" + EncodeFileName(AppTitle) + ".conf";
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

// Makes folder and the folders above it that are missing.
bool makeFolders(const std::string &folder)
{
    struct stat st;
    if (stat(folder.c_str(), &st) == 0)
    {
        if (S_ISDIR(st.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    if (errno != ENOENT)
        return false;
    const std::string parent = folderOf(folder);
    if (parent != folder && !makeFolders(parent))
        return false;
    return mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

enum class ReadResult
{
    Read,
    Absent,
    NotAFile,  // a folder, a pipe or a device stands in its place
    Failed,    // errno says why
};

// The file's content, and its permissions where it was read.
ReadResult readFile(const std::string &path, std::string &content, mode_t *mode = nullptr)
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
    if (mode)
        *mode = st.st_mode & 07777;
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

// Removes the temporary files of saves that never finished, those no running save holds.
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
        struct stat held, named;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 &&
            fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

std::string randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[8] = {};
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes))
    {
        static unsigned counter = 0;
        const unsigned long mix = (unsigned long)getpid() * 2654435761u + ++counter;
        std::memcpy(bytes, &mix, std::min(sizeof mix, sizeof bytes));
    }
    std::string suffix;
    for (const unsigned char b : bytes)
        suffix.push_back(letters[b % (sizeof letters - 1)]);
    return suffix;
}

// A new temporary file beside target, open and held; -1 with errno on failure.
int createHeldTemporary(const std::string &target, mode_t mode, std::string &name)
{
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        name = target + SavingMark + randomSuffix();
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return -1;
        }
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
    errno = EEXIST;
    return -1;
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

}  // namespace

std::vector<std::optional<std::u16string>> ReadSettings(std::u16string_view section,
                                                        std::span<const std::u16string_view> keys)
{
    std::string content;
    if (readFile(storeFile(), content) != ReadResult::Read)
        return std::vector<std::optional<std::u16string>>(keys.size());
    return ReadIniValues(content, section, keys);
}

std::optional<SettingsFailure> WriteSettings(std::u16string_view section,
                                             std::span<const SettingValue> values)
{
    const std::string file = storeFile();
    auto failure = [&file](std::u16string reason) {
        return SettingsFailure{DecodeFileName(file), std::move(reason)};
    };

    if (!makeFolders(folderOf(file)))
        return failure(ErrorText(errno));
    const std::string target = fileToReplace(file);

    // What the file holds beyond the options is kept, so it must be read whole first.
    std::string old;
    mode_t mode = 0666;  // for a new file, less the user's umask
    const ReadResult read = readFile(target, old, &mode);
    if (read == ReadResult::Failed)
        return failure(u"it could not be read (" + ErrorText(errno) + u")");
    if (read == ReadResult::NotAFile)
        return failure(u"something other than a file stands in its place");

    const std::string content = WithIniValues(old, section, values);

    removeLeftovers(target);
    std::string temporary;
    const int fd = createHeldTemporary(target, read == ReadResult::Read ? 0600 : mode, temporary);
    if (fd < 0)
        return failure(ErrorText(errno));
    auto abandon = [&](int error)
    {
        unlink(temporary.c_str());
        close(fd);
        return failure(ErrorText(error));
    };
    if (!writeAll(fd, content))
        return abandon(errno);
    if (read == ReadResult::Read && fchmod(fd, mode) != 0)
        return abandon(errno);
    if (fsync(fd) != 0)
        return abandon(errno);
    // Held until renamed, so no other save takes it for a leftover.
    if (rename(temporary.c_str(), target.c_str()) != 0)
        return abandon(errno);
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

void SetSettingsLocation(std::u16string folder)
{
    location = std::move(folder);
}

}  // namespace platform
