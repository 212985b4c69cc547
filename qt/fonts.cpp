#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>

#include "qt/text.h"

namespace
{

// Judged by what is drawn, not by the font's spacing flag, which some fixed-pitch faces (Noto
// Sans Mono) do not carry: an "i" takes the room of a "W".
bool drawsFixedPitch(const QString &family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font);
    return metrics.horizontalAdvance(u'i') == metrics.horizontalAdvance(u'W');
}

// The family the desktop's own font of a kind stands for; the desktop names it by an alias
// ("Sans Serif", "Monospace").
QString desktopFamily(QFontDatabase::SystemFont kind)
{
    return QFontInfo(QFontDatabase::systemFont(kind)).family();
}

QString resolveFamily(const FontSpec &wanted)
{
    const QString face = QText(wanted.face);
    if (QFontDatabase::hasFamily(face))
        return face;
    if (!wanted.fixedPitch)
        return desktopFamily(QFontDatabase::GeneralFont);
    // The face the font system itself puts in its place: for "Courier", a metric-compatible
    // one such as Nimbus Mono PS or Liberation Mono, where one is installed.
    const QString substitute = QFontInfo(QFont(face)).family();
    if (drawsFixedPitch(substitute, wanted.points))
        return substitute;
    return desktopFamily(QFontDatabase::FixedFont);
}

// The installed family to draw a face with. Each face is looked up once: asking the font system
// for an absent face walks a chain of substitutes for every size and weight, which cost more at
// start-up than the rest of the window.
QString installedFamily(const FontSpec &wanted)
{
    static QHash<QString, QString> resolved;
    const QString key =
        QText(wanted.face) + (wanted.fixedPitch ? QStringLiteral("/fixed") : QString());
    const auto known = resolved.constFind(key);
    if (known != resolved.cend())
        return *known;
    const QString family = resolveFamily(wanted);
    resolved.insert(key, family);
    return family;
}

}  // namespace

QFont FontFor(const FontSpec &wanted)
{
    // An installed family needs no hint of its kind; leaving it out lets the fonts share the
    // substitutes the font system found for the desktop's own font.
    QFont font(installedFamily(wanted));
    font.setPointSizeF(wanted.points);
    font.setBold(wanted.bold);
    return font;
}
