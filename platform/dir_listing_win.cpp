#include "dir_listing.h"

#include <QDir>

#include "wildcard.h"
#include "win32_api.h"

namespace platform
{

bool ListMatchingFiles(const QString &folder, const QStringList &patterns,
                       const std::function<void(const QString &)> &onName)
{
    std::vector<std::wstring> wide;
    for (const QString &pattern : patterns)
        wide.push_back(pattern.toStdWString());
    return win32::ListVisibleFiles(
        QDir::toNativeSeparators(folder).toStdWString(),
        [&](const std::wstring &name)
        {
            for (const std::wstring &pattern : wide)
                if (WildcardMatch(name.data(), name.size(), pattern.data(), pattern.size()))
                {
                    onName(QString::fromStdWString(name));
                    return;
                }
        });
}

}  // namespace platform
