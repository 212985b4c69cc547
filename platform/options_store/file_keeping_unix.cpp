#include "platform/options_store/file_keeping_unix.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/error_text.h"
#include "platform/options_store/accounts_unix.h"
#include "text/file_name_text.h"

namespace platform
{
namespace
{

// The names of fd's extended attributes; none where its file system keeps none.
std::optional<std::vector<std::string>> attributeNames(int fd)
{
    for (;;)
    {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional(std::vector<std::string>()) : std::nullopt;
        std::string list(std::size_t(size), '\0');
        const ssize_t got = flistxattr(fd, list.data(), list.size());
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
std::optional<std::string> attribute(int fd, const std::string &name)
{
    for (;;)
    {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(std::size_t(size), '\0');
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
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

// Gives fd the extended attributes of old, its access control list among them, and takes away
// those it has that old lacks.
std::optional<std::u16string> copyAttributes(int old, int fd)
{
    const auto wanted = attributeNames(old);
    if (!wanted)
        return u"has extended attributes that could not be read (" + ErrorText(errno) + u")";
    // What the folder gave the new file must be known to be taken away: an access control
    // list left on it would be kept by every later save.
    const auto present = attributeNames(fd);
    if (!present)
        return u"cannot be replaced: the extended attributes a new file there gets could not be "
               u"read (" +
               ErrorText(errno) + u")";
    for (const std::string &name : *present)
        if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
            fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
        {
            const std::u16string why = ErrorText(errno);
            return u"lacks " + attributeShown(name) +
                   u" that a new file there gets, and could not be given one without it (" + why +
                   u")";
        }
    for (const std::string &name : *wanted)
    {
        const std::optional<std::string> value = attribute(old, name);
        if (!value)
        {
            const std::u16string why = ErrorText(errno);
            return u"has " + attributeShown(name) + u" that could not be read (" + why + u")";
        }
        if (attribute(fd, name) == value)
            continue;
        if (fsetxattr(fd, name.c_str(), value->data(), value->size(), 0) != 0)
        {
            const std::u16string why = ErrorText(errno);
            return u"has " + attributeShown(name) + u", which a new file could not be given (" +
                   why + u")";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::u16string> KeepWhatItHas(int old, const struct stat &was, int fd)
{
    // Root saving another user's options must not take them from that user.
    struct stat made;
    if (fstat(fd, &made) != 0)
        return u"could not be looked at (" + ErrorText(errno) + u")";
    if ((made.st_uid != was.st_uid || made.st_gid != was.st_gid) &&
        fchown(fd, was.st_uid, was.st_gid) != 0)
    {
        const std::u16string why = ErrorText(errno);
        if (made.st_uid == was.st_uid)
            return u"belongs to the group " + GroupName(was.st_gid) +
                   u", and a new file could not be given to that group (" + why + u")";
        return u"belongs to " + UserName(was.st_uid) + u", and a new file could not be given to them (" +
               why + u")";
    }
    return copyAttributes(old, fd);
}

}  // namespace platform
