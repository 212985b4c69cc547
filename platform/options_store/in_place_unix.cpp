#include "platform/options_store/in_place_unix.h"

#include <fcntl.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/error_text.h"
#include "platform/options_store/temporary_file_unix.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

}  // namespace

bool WriteWhole(int fd, std::string_view bytes)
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

namespace
{

// Makes the file at fd hold text, on disk; false with errno where it could not. Until it is cut
// to its length, a shorter text stands padded with line breaks to the file's length.
bool holdText(int fd, const std::string &text)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    std::string padded = text;
    if (off_t(padded.size()) < st.st_size)
        padded.append(std::size_t(st.st_size) - padded.size(), '\n');
    return WriteWhole(fd, padded) && ftruncate(fd, off_t(text.size())) == 0 && fsync(fd) == 0;
}

}  // namespace

std::optional<std::u16string> WriteInPlace(int folder, int fd, const std::string &old,
                                           const std::string &content)
{
    std::optional<TemporaryFile> backup = MakeTemporary(folder);
    if (!backup)
        return ErrorText(errno);
    if (!WriteWhole(backup->fd.get(), old) || fsync(backup->fd.get()) != 0 || !SyncFolder(folder))
    {
        const std::u16string why = ErrorText(errno);
        unlinkat(folder, backup->name.c_str(), 0);
        return why;
    }
    std::optional<std::u16string> failure;
    if (!holdText(fd, content))
    {
        failure = ErrorText(errno);
        // The old text back, so that the failure leaves the options as they were; where even
        // that fails, the backup stays for the user.
        if (!holdText(fd, old))
            return *failure + u"; its old text is kept in " + DecodeFileName(backup->name);
    }
    unlinkat(folder, backup->name.c_str(), 0);
    return failure;
}

std::u16string LockHolder(const struct stat &file)
{
    // Lines such as "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF". A waiter's line has "->"
    // after its number, so its fields lie one further on, and its device is never found there.
    std::ifstream locks("/proc/locks");
    std::ostringstream wanted;
    wanted << std::hex;
    wanted.width(2);
    wanted.fill('0');
    wanted << major(file.st_dev) << ':';
    wanted.width(2);
    wanted << minor(file.st_dev) << ':' << std::dec << file.st_ino;
    for (std::string line; std::getline(locks, line);)
    {
        std::istringstream fields(line);
        std::string number, kind, advice, access, pid, where;
        fields >> number >> kind >> advice >> access >> pid >> where;
        if (where != wanted.str())
            continue;
        std::string name;
        std::getline(std::ifstream("/proc/" + pid + "/comm"), name);
        if (name.empty())
            return u"process " + DecodeFileName(pid);
        return DecodeFileName(name) + u", process " + DecodeFileName(pid);
    }
    return {};
}

}  // namespace platform
