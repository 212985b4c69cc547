#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// A file that cannot be replaced by a new one (it has several names, each of which must keep
// seeing the options, or it is mounted on its own) is written in place, as vim (backupcopy) and
// Emacs (backup-by-copying-when-linked) write such a file: its old text is first kept in a file
// of the launcher's own beside it, synced, for a person to put back by hand should the machine
// stop in the middle of the write; no reader ever takes it, and it goes once the new text is on
// disk. The new text is written with one write, the file then cut to its length and synced.
// A text shorter than the old one is written padded with line breaks to the old length, which
// the format reads past: so a kill of the launcher at any moment leaves the old options or the
// new ones, for a file of a page or less, whose single write the system completes or never
// starts. Saves in place hold the file locked (flock) while they write; readers wait for that.

// Writes bytes from the start of the file at fd, all of them or fails with errno.
bool WriteWhole(int fd, std::string_view bytes);

// Writes content into the file at fd (open for reading and writing, locked, holding old) that
// lies in the folder at folder. Where it could not be written whole, the old text is put back,
// and the reason is given.
std::optional<std::u16string> WriteInPlace(int folder, int fd, const std::string &old,
                                           const std::string &content);

// Who holds a lock on the file whose status is file, as "flock, process 4711", from the system's
// list of locks; empty where it does not say.
std::u16string LockHolder(const struct stat &file);

}  // namespace platform
