// The test folder and settings location on Linux.
#include "support/test_folder.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "text/file_name_text.h"

namespace
{

std::string makeTemporaryFolder(const char *stem)
{
    // TMPDIR is used only when it is set and not empty, otherwise /tmp.
    const char *base = std::getenv("TMPDIR");
    // The blank before XXXXXX puts a blank in every name; mkdtemp replaces the six X's and makes
    // the folder, and failure gives an empty string.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + stem + " XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

bool removeTree(const std::string &path)
{
    // A non-zero return from the callback stops the walk, making removeTree report false.
    auto removeOne = [](const char *name, const struct stat *, int, struct FTW *)
    { return ::remove(name); };
    // FTW_DEPTH visits a folder's contents before the folder, so each folder is empty when
    // removed; FTW_PHYS removes symbolic links themselves, not their targets; 16 bounds the
    // descriptors nftw keeps open.
    return nftw(path.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS) == 0;
}

bool createFile(const std::string &path, mode_t mode = 0644)
{
    // O_TRUNC empties a file already there; the process umask still narrows the mode.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    return fd >= 0 && close(fd) == 0;
}

}  // namespace

// 40000 exceeds 32767, the largest signed 16-bit count.
const int LargeFolderFiles = 40000;

TestFolder::TestFolder()
    : path_(DecodeFileName(makeTemporaryFolder("Reravodidaroz Test \xC3\x96k\xC3\xB6")))
{
}

TestFolder::~TestFolder()
{
    removeAll();
}

std::u16string TestFolder::filePath(std::u16string_view name) const
{
    return path_ + u'/' + std::u16string(name);
}

bool TestFolder::addFile(std::u16string_view name) const
{
    return createFile(EncodeFileName(filePath(name)));
}

bool TestFolder::addHiddenFile(std::u16string_view name) const
{
    return addFile(u"." + std::u16string(name));
}

bool TestFolder::addReadOnlyFile(std::u16string_view name) const
{
    return createFile(EncodeFileName(filePath(name)), 0444);
}

bool TestFolder::addFolder(std::u16string_view name) const
{
    return mkdir(EncodeFileName(filePath(name)).c_str(), 0755) == 0;
}

bool TestFolder::remove(std::u16string_view name) const
{
    return ::remove(EncodeFileName(filePath(name)).c_str()) == 0;
}

bool TestFolder::removeAll() const
{
    const std::string path = EncodeFileName(path_);
    // A folder already gone counts as removed, so the destructor after an earlier removeAll still
    // succeeds.
    return access(path.c_str(), F_OK) != 0 || removeTree(path);
}

TestSettings::TestSettings()
    : made_(DecodeFileName(makeTemporaryFolder("settings"))), location_(made_)
{
}

TestSettings::~TestSettings()
{
    removeTree(EncodeFileName(made_));
}

std::u16string TestSettings::useUnwritableLocation()
{
    // A folder that cannot exist: its parent is a plain file.
    const std::u16string file = made_ + u"/not-a-folder";
    // Making any folder below this file fails whoever runs the test, because a path component is
    // not a folder.
    createFile(EncodeFileName(file));
    location_ = file + u"/config";
    return location_ + u"/Reravodidaroz.conf";
}

std::u16string PathInCommand(std::u16string_view path)
{
    return u"\"" + std::u16string(path) + u"\"";
}

bool NamesFile(std::u16string_view argument, std::u16string_view path)
{
    return argument == path;
}
