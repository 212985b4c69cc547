#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace platform
{

// Calls onName with the name (no folder part) of every plain file in folder that matches one of
// the wildcard patterns, without regard to case. Hidden files and folders are left out; read-only
// files are listed. Returns false when the folder cannot be listed.
bool ListMatchingFiles(const QString &folder, const QStringList &patterns,
                       const std::function<void(const QString &)> &onName);

}  // namespace platform
