#include "platform/options_store/options_place_unix.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "app_info.h"
#include "platform/error_text.h"
#include "platform/options_store/accounts_unix.h"
#include "text/file_name_text.h"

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
    if (std::string home = HomeFolderOf(getuid()); !home.empty())
        return home;
    return "/";
}

std::string configFolder()
{
    if (const char *config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return config;
    return JoinedPath(homeFolder(), ".config");
}

// The folder of path, which holds a slash.
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the system itself follows in one path.
constexpr int MostLinks = 40;

// Missing folders made one after another, each gone again before it was opened: another
// program removes what is made as fast as it is made.
constexpr int MostMakes = 40;

}  // namespace

std::string OptionsFilePath(const std::u16string &location)
{
    const std::string folder = location.empty() ? configFolder() : EncodeFileName(location);
    return JoinedPath(folder, EncodeFileName(AppTitle) + ".conf");
}

std::string JoinedPath(const std::string &folder, const std::string &name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    path += name;
    return path;
}

std::u16string FolderProblem(const std::string &path, int error, const struct stat *status)
{
    const std::u16string name = DecodeFileName(path);
    switch (error)
    {
        case ENOENT:
            return u"the folder " + name + u" does not exist";
        case ENOTDIR:
            return name + u" is not a folder";
        case EACCES:
        case EPERM:
        case EROFS:
        {
            // Whose the folder is, where that and not a permission the user could change is
            // what stands in the way.
            const uid_t worker = uid_t(setfsuid(uid_t(-1)));
            const std::u16string owner = status && status->st_uid != worker
                                             ? u" belongs to " + UserName(status->st_uid) + u" and"
                                             : std::u16string();
            return u"the folder " + name + owner + u" may not be written to (" + ErrorText(error) +
                   u")";
        }
        default:
            return u"nothing can be written in the folder " + name + u" (" + ErrorText(error) +
                   u")";
    }
}

PathWalk::PathWalk(const std::string &file, Folders folders) : folders_(folders)
{
    if (file.starts_with('/'))
        restart();
    else
    {
        at_ = OwnedFd(open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        atPath_.assign(1, '.');  // not = ".", on which GCC 12 warns wrongly
    }
    push(file, true, -1, std::nullopt);
}

bool PathWalk::restart()
{
    at_ = OwnedFd(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    atPath_.clear();
    return bool(at_);
}

void PathWalk::push(const std::string &text, bool file, int link,
                    const std::optional<std::string> &shownAs)
{
    std::vector<Step> steps;
    for (std::size_t start = 0; start < text.size();)
    {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            steps.push_back({text.substr(start, end - start), false, link, shownAs});
        start = end + 1;
    }
    if (file && !steps.empty())
        steps.back().file = true;
    todo_.insert(todo_.end(), steps.rbegin(), steps.rend());
}

// The options file's path as the links' texts give it, from where the walk stands: the next
// step and every one after it up to the file's own name.
std::string PathWalk::restOfLink() const
{
    std::string path = atPath_;
    // The file's own name is the last step: nothing lies beyond it.
    for (auto step = todo_.rbegin(); step != todo_.rend(); ++step)
        path = JoinedPath(path, step->name);
    return path;
}

PathWalk::Outcome PathWalk::fail(std::u16string reason)
{
    reason_ = std::move(reason);
    return Outcome::Failed;
}

// A folder on the way that could not be opened (error): made where it is missing and may be,
// and none then, so that the walk tries the step again; else how the walk ends.
std::optional<PathWalk::Outcome> PathWalk::missingFolder(const Step &step, int error)
{
    if (step.link >= 0 && links_[std::size_t(step.link)].toFile)
    {
        // What the options file's link leads to: its folders are the link's to name, not the
        // launcher's to make.
        const std::string target = restOfLink();
        return fail(u"it is a link to " + DecodeFileName(target) + u", and " +
                    FolderProblem(folderOf(target), error, nullptr));
    }
    if (step.link >= 0)
    {
        const Link &link = links_[std::size_t(step.link)];
        return fail(DecodeFileName(link.path) + u" is a link to " + DecodeFileName(link.text) +
                    u", which does not exist");
    }
    if (folders_ == Folders::Leave)
        return fail(ErrorText(error));
    // Root makes a folder that stays root's alone, whatever its mask says; anyone else gets what
    // their mask gives.
    const mode_t mode = geteuid() == 0 ? 0755 : 0777;
    if (mkdirat(at_.get(), step.name.c_str(), mode) == 0 || errno == EEXIST)
    {
        if (++made_ <= MostMakes)
            return std::nullopt;
        errno = EAGAIN;
    }
    const int made = errno;
    return fail(u"the folder " + DecodeFileName(JoinedPath(atPath_, step.name)) +
                u" could not be made (" + ErrorText(made) + u")");
}

// Why the folder at path could not be opened, where something other than its absence stands in
// the way: no descriptor left, no memory.
std::u16string NotOpened(const std::string &path, int error)
{
    const std::u16string name = path.empty() ? std::u16string(u"/") : DecodeFileName(path);
    return u"the folder " + name + u" could not be opened (" + ErrorText(error) + u")";
}

PathWalk::Outcome PathWalk::walk(bool judge)
{
    if (!at_)
        return fail(NotOpened(atPath_, errno));
    while (!todo_.empty())
    {
        const Step step = todo_.back();
        const std::string path = JoinedPath(atPath_, step.name);
        OwnedFd fd(openat(at_.get(), step.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st;
        if (fd && fstat(fd.get(), &st) != 0)
            return fail(ErrorText(errno));
        if (!fd && step.file && errno == ENOENT)
        {
            todo_.pop_back();
            reached_ = step.name;
            return Outcome::Reached;
        }
        if (!fd && step.file)
        {
            const std::u16string why = ErrorText(errno);
            return fail((throughLinks_
                             ? u"it is a link to " + DecodeFileName(path) + u", and that file"
                             : std::u16string(u"it")) +
                        u" could not be read (" + why + u")");
        }
        // The launcher's or the system's own limits: the folder is there, and making it again
        // would only hide why.
        if (!fd && (errno == EMFILE || errno == ENFILE || errno == ENOMEM))
            return fail(NotOpened(path, errno));
        if (!fd)
        {
            if (const auto outcome = missingFolder(step, errno))
                return *outcome;
            continue;
        }
        if (S_ISLNK(st.st_mode))
        {
            // A link of a user's leads where that user chooses.
            if (judge && st.st_uid != 0)
            {
                user_ = st.st_uid;
                return Outcome::ByUser;
            }
            char text[PATH_MAX];
            const ssize_t length = readlinkat(fd.get(), "", text, sizeof text);
            if (length < 0)
                return fail(ErrorText(errno));
            const bool toFile =
                step.file || (step.link >= 0 && links_[std::size_t(step.link)].toFile);
            if (++followed_ > MostLinks)
            {
                if (toFile)
                    return fail(u"it is a link that leads round in a circle (" + ErrorText(ELOOP) +
                                u")");
                const std::string &outer =
                    step.link >= 0 ? links_[std::size_t(step.link)].path : path;
                return fail(DecodeFileName(outer) + u" is a link that leads round in a circle (" +
                            ErrorText(ELOOP) + u")");
            }
            todo_.pop_back();
            int link = step.link;
            if (link < 0)
            {
                link = int(links_.size());
                links_.push_back({path, std::string(text, std::size_t(length)), step.file});
            }
            throughLinks_ = throughLinks_ || step.file;
            // A link that stands for a folder is named as the folder in what follows, as the
            // user knows it; one for the file is followed by its text.
            const std::optional<std::string> shownAs = step.shownAs ? step.shownAs
                                                       : step.file  ? std::nullopt
                                                                    : std::optional(path);
            if (text[0] == '/' && !restart())
                return fail(NotOpened("/", errno));
            push(std::string(text, std::size_t(length)), step.file, link, shownAs);
            continue;
        }
        if (step.file)
        {
            todo_.pop_back();
            reached_ = step.name;
            return Outcome::Reached;
        }
        if (!S_ISDIR(st.st_mode))
        {
            if (step.link >= 0 && links_[std::size_t(step.link)].toFile)
            {
                const std::string target = restOfLink();
                return fail(u"it is a link to " + DecodeFileName(target) + u", and " +
                            FolderProblem(folderOf(target), ENOTDIR, nullptr));
            }
            const std::string &named = step.link >= 0 ? links_[std::size_t(step.link)].path : path;
            return fail(DecodeFileName(named) + u" is a file, not a folder (" + ErrorText(ENOTDIR) +
                        u")");
        }
        if (judge && st.st_uid != 0)
        {
            // The user's folder, this one, which the user cannot swap for another: what it
            // holds is theirs to change.
            user_ = st.st_uid;
            todo_.pop_back();
            at_ = std::move(fd);
            atPath_ = step.shownAs ? *step.shownAs : path;
            return Outcome::ByUser;
        }
        // Root's, but a group or everyone may change what it holds, and no sticky bit keeps
        // them from each other's names.
        if (judge && (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
        {
            reason_ = u"the folder " + DecodeFileName(path) +
                      u" may be changed by other users than root, so root keeps no options there";
            return Outcome::Refused;
        }
        todo_.pop_back();
        at_ = std::move(fd);
        atPath_ = step.shownAs ? *step.shownAs : step.name == "." ? atPath_ : path;
        made_ = 0;
    }
    // A link to "/" or ".": no file name to reach.
    return fail(u"something other than a file stands in its place");
}

FilePlace PathWalk::take()
{
    return {std::move(at_), atPath_.empty() ? std::string("/") : atPath_, reached_, throughLinks_};
}

}  // namespace platform
