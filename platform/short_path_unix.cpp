#include "short_path.h"

#include <algorithm>

#include <QFileInfo>

namespace platform
{
namespace
{

// Wraps text in double quotes so that QProcess::splitCommand reads it back as one argument.
QString quoteArgument(const QString &text)
{
    QString quoted = text;
    // Inside quotes, three quote characters stand for one.
    quoted.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

}  // namespace

std::optional<QString> ShortPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const bool needsQuotes =
        std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.isSpace() || c == u'"'; });
    return needsQuotes ? quoteArgument(path) : path;
}

}  // namespace platform
