#include "short_path.h"

#include <QFileInfo>

namespace platform
{

QString QuoteArgument(const QString &text)
{
    QString quoted = text;
    // Inside quotes, three quote characters stand for one.
    quoted.replace(u'"', QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

std::optional<QString> ShortPath(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const bool needsQuotes =
        std::any_of(path.cbegin(), path.cend(), [](QChar c) { return c.isSpace() || c == u'"'; });
    return needsQuotes ? QuoteArgument(path) : path;
}

}  // namespace platform
