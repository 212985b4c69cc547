#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/options_store/settings_store.h"

namespace platform
{

// The options file on Linux, in the INI format QSettings wrote for earlier versions, read and
// written by the launcher itself. Pure text work: the file's bytes in, its new bytes out.

// The values of keys in section, in the order of keys; none where a key is absent. Lenient: a
// byte order mark, lines that are no key or section, unknown keys and CRLF line ends are read
// past, and a key given twice counts with its last value, as QSettings counts it.
std::vector<std::optional<std::u16string>> ReadIniValues(std::string_view file,
                                                         std::u16string_view section,
                                                         std::span<const std::u16string_view> keys);

// file with values set in section, every other line kept as it was: other keys, other sections,
// comments and the file's line ends. Values are written as QSettings writes them.
std::string WithIniValues(std::string_view file, std::u16string_view section,
                          std::span<const SettingValue> values);

}  // namespace platform
