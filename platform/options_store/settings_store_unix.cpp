#include "platform/options_store/settings_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include "platform/error_text.h"
#include "platform/options_store/accounts_unix.h"
#include "platform/options_store/bounded_read_unix.h"
#include "platform/options_store/file_keeping_unix.h"
#include "platform/options_store/in_place_unix.h"
#include "platform/options_store/options_place_unix.h"
#include "platform/options_store/settings_ini.h"
#include "platform/options_store/temporary_file_unix.h"
#include "platform/options_store/user_rights_unix.h"
#include "text/file_name_text.h"
#include "text/utf16.h"

// The options file is saved the way that loses nothing. The way to it is walked one name at a
// time (options_place_unix.h), with the rights of whoever may change what lies there
// (user_rights_unix.h). The file is read whole first, since what it holds beyond the options is
// kept. The new text goes to a temporary file beside it (temporary_file_unix.h), which gets what
// the old file had (file_keeping_unix.h), is synced, and is renamed over the old one, as
// QSaveFile and GLib save a file; a file with several names is written in place instead, as
// editors write it (in_place_unix.h). No lock file is used, and readers read the options file and
// nothing else.

namespace platform
{
namespace
{

// How a failure speaks of the options file: "it", or, where it is a link, the file it leads to.
struct Named
{
    std::u16string through;  // "it is a link to F, and " where it is a link; empty otherwise
    std::u16string it;       // "it", or "it is a link to F, and that file"
};

Named namedFor(const FilePlace &place)
{
    if (!place.throughLinks)
        return {{}, u"it"};
    const std::u16string through = u"it is a link to " + DecodeFileName(place.path()) + u", and ";
    return {through, through + u"that file"};
}

std::u16string tooLarge(const std::u16string &it, std::size_t bytes)
{
    return it + u" holds " + DecimalText(bytes) +
           u" bytes, more than an options file may (1 MiB), so it was left as it is";
}

// Why the old text could not be taken as the start of the new one; none where it could.
std::optional<std::u16string> unreadable(const FileText &old, const Named &named)
{
    switch (old.result)
    {
        case ReadResult::Failed:
            return named.it + u" could not be read (" + ErrorText(old.error) + u")";
        case ReadResult::NotAFile:
            return named.through + u"something other than a file stands in its place";
        case ReadResult::TooLarge:
            return tooLarge(named.it, std::size_t(old.status.st_size));
        default:
            return std::nullopt;
    }
}

// The new text: old with the values set in section. Never one the next start would refuse to
// read.
std::optional<std::u16string> newText(const std::string &old, std::u16string_view section,
                                      std::span<const SettingValue> values, const Named &named,
                                      std::string &content)
{
    content = WithIniValues(old, section, values);
    if (content.size() > std::size_t(LargestOptionsFile))
        return u"with the new options " + named.it + u" would hold " + DecimalText(content.size()) +
               u" bytes, more than an options file may (1 MiB), so it was left as it is";
    return std::nullopt;
}

// " belongs to root and" where the file whose status is st is another user's than the one the
// work runs as: then that, not a permission the user could change, is what stands in the way.
std::u16string ownerOfOther(const struct stat &st)
{
    if (st.st_uid == uid_t(setfsuid(uid_t(-1))))
        return {};
    return u" belongs to " + UserName(st.st_uid) + u" and";
}

// The save of a file that is kept in place: its other names, or the mount on it, go on showing
// the options.
std::optional<std::u16string> saveInPlace(const FilePlace &place, const FileText &read,
                                          std::u16string_view section,
                                          std::span<const SettingValue> values, const Named &named)
{
    const int folder = place.folder.get();
    const OwnedFd fd(openat(folder, place.name.c_str(),
                            O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat st;
    if (!fd || fstat(fd.get(), &st) != 0)
    {
        const std::u16string why = ErrorText(errno);
        return named.it + u" could not be written in place (" + why + u")";
    }
    if (st.st_ino != read.status.st_ino || st.st_dev != read.status.st_dev)
        return named.it +
               u" could not be written in place (another program put a new file in its place "
               u"meanwhile)";
    // One save in place at a time, and none while a reader reads; another program's lock is
    // waited for a second at most. The shared lock the file was read under becomes the
    // exclusive one.
    if (!LockWithin(read.fd.get(), LOCK_EX))
    {
        if (errno != EWOULDBLOCK)
        {
            const std::u16string why = ErrorText(errno);
            return named.it + u" could not be written in place (" + why + u")";
        }
        const std::u16string holder = LockHolder(st);
        return named.it + u" is held locked by another program" +
               (holder.empty() ? std::u16string() : u" (" + holder + u")") +
               u", so it was left as it is";
    }
    // What it holds now, which another launcher may have written while this one waited.
    FileText now;
    now.status = st;
    now.result = ReadWhole(fd.get(), now);
    if (auto problem = unreadable(now, named))
        return problem;
    std::string content;
    if (auto problem = newText(now.content, section, values, named, content))
        return problem;
    if (auto problem = WriteInPlace(folder, fd.get(), now.content, content))
        return named.it + u" could not be written in place (" + *problem + u")";
    return std::nullopt;
}

// The save itself, in the folder the walk reached, with the rights it is to have: plan (read
// what is there, decide how it is written), write (a new file, or the file in place), commit
// (the rename, and the folder synced).
std::optional<std::u16string> save(const FilePlace &place, std::u16string_view section,
                                   std::span<const SettingValue> values)
{
    const int folder = place.folder.get();
    const Named named = namedFor(place);

    const FileText old = ReadBounded(folder, place.name);
    if (auto problem = unreadable(old, named))
        return problem;
    const bool replacing = old.result == ReadResult::Read;
    // A file the user made read-only stays as it is: the rename below would replace it whatever
    // its own permissions say. Its mode decides as well as the access check, which lets root
    // write anything.
    if (replacing && (old.status.st_mode & 0222) == 0)
        return named.it + u" may not be written to (" + ErrorText(EACCES) + u")";
    if (replacing && faccessat(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0)
    {
        const int error = errno;
        return named.it + ownerOfOther(old.status) + u" may not be written to (" +
               ErrorText(error) + u")";
    }
    std::string content;
    if (auto problem = newText(old.content, section, values, named, content))
        return problem;

    RemoveLeftovers(folder);
    // A new file would leave the other names with the old text.
    if (replacing && old.status.st_nlink > 1)
        return saveInPlace(place, old, section, values, named);
    std::optional<TemporaryFile> made = MakeTemporary(folder);
    if (!made)
    {
        const int error = errno;
        struct stat st;
        const bool looked = fstat(folder, &st) == 0;
        return named.through + FolderProblem(place.folderPath, error, looked ? &st : nullptr);
    }
    const int fd = made->fd.get();
    auto abandon = [&](std::u16string reason)
    {
        unlinkat(folder, made->name.c_str(), 0);
        return reason;
    };
    // Each failure names what it befell: the new file, or its text.
    if (!WriteWhole(fd, content))
        return abandon(u"the new text could not be written (" + ErrorText(errno) + u")");
    if (replacing)
        if (auto problem = KeepWhatItHas(old.fd.get(), old.status, fd))
            return abandon(named.it + u" " + *problem + u", so it was left as it is");
    // The old file's permissions, or a new file's; set once the text is in, so that until then
    // only the user may read it.
    if (fchmod(fd, replacing ? old.status.st_mode & 07777 : made->newMode) != 0)
        return abandon(u"the new file could not be given its permissions (" + ErrorText(errno) +
                       u")");
    if (fsync(fd) != 0)
        return abandon(u"the new text could not be put on disk (" + ErrorText(errno) + u")");
    // Locked until renamed, so no other save takes it for a leftover.
    if (renameat(folder, made->name.c_str(), folder, place.name.c_str()) != 0)
    {
        // Mounted on its own, as a container's volume is: only its content can change.
        if (errno == EBUSY && replacing)
        {
            abandon({});
            return saveInPlace(place, old, section, values, named);
        }
        return abandon((replacing ? u"the new file could not take the old one's place ("
                                  : u"the new file could not be given its name (") +
                       ErrorText(errno) + u")");
    }
    // The rename itself lasts only once the folder is on disk too. Only asked: the new text is in
    // by then and cannot be taken back, and should the rename be lost to a crash, the old file
    // comes back whole, which a save that failed leaves too.
    SyncFolder(folder);
    return std::nullopt;
}

// Runs work where the options file lies: the walk to it made with the launcher's own rights, and
// where root meets what a user may change, gone on with that user's rights. The reason where
// the file could not be reached or work failed; work gives its own.
std::optional<SettingsFailure> atOptions(
    const std::u16string &location, PathWalk::Folders folders,
    const std::function<std::optional<std::u16string>(const FilePlace &)> &work)
{
    std::string file;
    std::optional<PathWalk> walk;
    PathWalk::Outcome outcome = PathWalk::Outcome::Failed;
    std::optional<std::u16string> problem;
    // A walk that stops for a user's rights says nothing yet: the walk on with them does.
    auto walkOn = [&](bool judge)
    {
        outcome = walk->walk(judge);
        problem = outcome == PathWalk::Outcome::Reached ? work(walk->take())
                                                        : std::optional(walk->reason());
    };
    std::optional<RightsFailure> failed = WithRights(FileRights(),
                                                     [&]
                                                     {
                                                         file = OptionsFilePath(location);
                                                         walk.emplace(file, folders);
                                                         walkOn(geteuid() == 0);
                                                     });
    uid_t user = 0;
    if (!failed && outcome == PathWalk::Outcome::ByUser)
    {
        user = walk->user();
        failed = WithRights(RightsOf(user), [&] { walkOn(false); });
    }
    const std::u16string where = DecodeFileName(file);
    if (failed && !failed->taken)
        // The folder is that user's, which need not make it anyone's home.
        return SettingsFailure{where, u"they lie in a folder that belongs to " + UserName(user) +
                                          u", and that user's rights could not be taken (" +
                                          failed->reason + u")"};
    if (failed)
        return SettingsFailure{where, failed->reason};
    if (problem)
        return SettingsFailure{where, *problem};
    return std::nullopt;
}

}  // namespace

std::vector<std::optional<std::u16string>> SettingsStore::read(
    std::u16string_view section, std::span<const std::u16string_view> keys) const
{
    // Whatever cannot be read gives the defaults: no text, no values. So does a file whose
    // values there is no memory left to hold.
    try
    {
        std::string content;
        atOptions(location_, PathWalk::Folders::Leave,
                  [&](const FilePlace &place) -> std::optional<std::u16string>
                  {
                      FileText text = ReadBounded(place.folder.get(), place.name);
                      if (text.result == ReadResult::Read)
                          content = std::move(text.content);
                      return std::nullopt;
                  });
        return ReadIniValues(content, section, keys);
    }
    catch (const std::bad_alloc &)
    {
    }
    catch (const std::length_error &)
    {
    }
    return std::vector<std::optional<std::u16string>>(keys.size());
}

std::optional<SettingsFailure> SettingsStore::write(std::u16string_view section,
                                                    std::span<const SettingValue> values) const
{
    // A file-size limit would end the launcher in the middle of a write, the file torn: with
    // the signal ignored, the write fails with EFBIG instead, and the save with it, the old
    // text put back. Asked at every save, whatever was made of the signal since. Programs the
    // launcher starts get the signal's default again.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, nullptr);
    return atOptions(location_, PathWalk::Folders::Make,
                     [&](const FilePlace &place) { return save(place, section, values); });
}

}  // namespace platform
