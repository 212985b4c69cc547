#include "dir_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QFile>

#include "wildcard.h"

namespace platform
{
namespace
{

// Symbolic links count when they lead to a plain file, as they do for every other program.
bool isPlainFile(int dirFd, const dirent *entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat st;
    return fstatat(dirFd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool ListMatchingFiles(const QString &folder, const QStringList &patterns,
                       const std::function<void(const QString &)> &onName)
{
    DIR *dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;

    std::vector<QByteArray> encoded;
    for (const QString &pattern : patterns)
        encoded.push_back(QFile::encodeName(pattern));

    const int fd = dirfd(dir);
    errno = 0;
    while (const dirent *entry = readdir(dir))
    {
        const char *name = entry->d_name;
        if (name[0] == '.')  // hidden, and the "." and ".." entries
            continue;
        const std::size_t length = std::strlen(name);
        bool matches = false;
        for (const QByteArray &pattern : encoded)
            if ((matches =
                     WildcardMatch(name, length, pattern.constData(), std::size_t(pattern.size()))))
                break;
        if (matches && isPlainFile(fd, entry))
            // File names are UTF-8 here, as QFile::decodeName assumes; decoding them directly
            // skips its locale machinery, which costs more than the rest of the scan.
            onName(QString::fromUtf8(name, qsizetype(length)));
        errno = 0;
    }
    const bool complete = errno == 0;
    closedir(dir);
    return complete;
}

}  // namespace platform
