#include "game_entry.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <QtGlobal>

namespace
{

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t folded(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
    return QChar(c).toCaseFolded().unicode();
}

// Compares the digit runs starting at a[i] and b[j] by value and moves both past their run.
int compareNumbers(QStringView a, qsizetype &i, QStringView b, qsizetype &j)
{
    auto skipZeros = [](QStringView s, qsizetype &k)
    {
        while (k < s.size() && s[k] == u'0')
            ++k;
    };
    auto runEnd = [](QStringView s, qsizetype k)
    {
        while (k < s.size() && isAsciiDigit(s[k].unicode()))
            ++k;
        return k;
    };
    skipZeros(a, i);
    skipZeros(b, j);
    const qsizetype endA = runEnd(a, i);
    const qsizetype endB = runEnd(b, j);
    int result = 0;
    if (endA - i != endB - j)
        result = (endA - i) < (endB - j) ? -1 : 1;
    else
        for (qsizetype k = 0; k < endA - i && result == 0; ++k)
            result = int(a[i + k].unicode()) - int(b[j + k].unicode());
    i = endA;
    j = endB;
    return result;
}

// Length of the display name: the file name less ".sms" (any case) or less its last three
// characters.
qsizetype displayLengthOf(QStringView fileName)
{
    const bool sms =
        fileName.size() >= 3 && fileName.right(3).compare(u"SMS", Qt::CaseInsensitive) == 0;
    return qMax<qsizetype>(0, fileName.size() - (sms ? 4 : 3));
}

int naturalCompare(QStringView a, QStringView b)
{
    // Lines of one folder often share long beginnings; skip the identical part at full speed,
    // backing up to the start of a run of digits that it ends in, which must be read whole.
    const qsizetype shorter = qMin(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    qsizetype same = 0;
    for (std::uint64_t x, y; same + 4 <= shorter; same += 4)
    {
        std::memcpy(&x, pa + same, sizeof x);
        std::memcpy(&y, pb + same, sizeof y);
        if (x != y)
        {
            if constexpr (std::endian::native == std::endian::little)
                same += std::countr_zero(x ^ y) / 16;
            break;
        }
    }
    while (same < shorter && pa[same] == pb[same])
        ++same;
    while (same > 0 && isAsciiDigit(a[same - 1].unicode()))
        --same;
    qsizetype i = same;
    qsizetype j = same;
    while (i < a.size() && j < b.size())
    {
        const char16_t ca = a[i].unicode();
        const char16_t cb = b[j].unicode();
        if (isAsciiDigit(ca) && isAsciiDigit(cb))
        {
            if (const int r = compareNumbers(a, i, b, j))
                return r;
            continue;
        }
        const char16_t fa = folded(ca);
        const char16_t fb = folded(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

}  // namespace

QString DisplayNameOf(const QString &fileName)
{
    return fileName.left(displayLengthOf(fileName));
}

QString MakeGameEntry(const QString &fileName)
{
    const QStringView name = QStringView(fileName).left(displayLengthOf(fileName));
    qsizetype shown = qMin<qsizetype>(name.size(), GameNameWidth);
    // Never cut between the two halves of a surrogate pair.
    if (shown < name.size() && name[shown].isLowSurrogate())
        --shown;
    QString line;
    line.reserve(GameNameWidth + fileName.size());
    line.append(name.left(shown));
    line.resize(GameNameWidth, u' ');
    line.append(fileName);
    return line;
}

QString FileNameOf(const QString &line)
{
    // Taken as it stands: a file name may begin with a blank, and trimming it would point Play at
    // a file that does not exist.
    return line.size() > GameNameWidth ? line.mid(GameNameWidth) : QString();
}

QString SystemTagOf(const QString &line)
{
    return FileNameOf(line).endsWith(u".gg", Qt::CaseSensitive) ? QStringLiteral("GG")
                                                                : QStringLiteral("SMS");
}

bool GameEntryLess(QStringView a, QStringView b)
{
    if (const int r = naturalCompare(a, b))
        return r < 0;
    return a < b;
}
