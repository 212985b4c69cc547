#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace platform
{

// A file that takes another's place keeps what the other had: its owner and group, its access
// control list and extended attributes (and nothing the new file inherited from the folder's
// default ACL), and its mode, which the caller sets last, once the text is in.

// Gives the new file at fd the owner, group and attributes of the file at old (whose status is
// was). Where one of them cannot be given, what the old file has that the new one could not get,
// said of the old file: "belongs to the group users, and a new file could not be given to that
// group (Operation not permitted)".
std::optional<std::u16string> KeepWhatItHas(int old, const struct stat &was, int fd);

}  // namespace platform
