#pragma once

#include <optional>

#include <QString>

namespace platform
{

// The form of an existing file's full path to hand to the emulator as one argument: its short
// (8.3) form on Windows; elsewhere the path itself, quoted when it holds blanks or quotes. None
// when the path does not exist or cannot be converted.
std::optional<QString> ShortPath(const QString &path);

}  // namespace platform
