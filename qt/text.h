#pragma once

#include <string>
#include <string_view>

#include <QString>

#include "text/utf16.h"

// The core's UTF-16 text and QString are the same code units; these only change the type.

inline QString QText(std::u16string_view text)
{
    // Not QString::fromUtf16, which takes a first U+FEFF for a byte order mark and drops it.
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

// For showing: the halves of surrogate pairs that stand for bytes of a file name that are no
// UTF-8 become a visible stand-in.
inline QString QShownText(std::u16string_view text)
{
    return QText(ShownText(text));
}

inline std::u16string U16(const QString &text)
{
    return text.toStdU16String();
}
