#include "short_path.h"

#include "win32_api.h"

namespace platform
{

std::optional<QString> ShortPath(const QString &path)
{
    const std::optional<std::string> shortPath =
        win32::ShortPathA(path.toLocal8Bit().toStdString());
    if (!shortPath)
        return std::nullopt;
    QString result = QString::fromLocal8Bit(shortPath->data(), qsizetype(shortPath->size()));
    // Where the volume keeps no 8.3 names the long path comes back, blanks and all; quote it so
    // it stays one argument. Backslashes before the closing quote are doubled so they do not
    // escape it.
    if (result.contains(u' ') || result.contains(u'\t'))
    {
        qsizetype trailing = 0;
        while (trailing < result.size() && result.at(result.size() - 1 - trailing) == u'\\')
            ++trailing;
        result = u'"' + result + QString(trailing, u'\\') + u'"';
    }
    return result;
}

}  // namespace platform
