#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

#include "qt/text.h"

namespace
{

// The installed family to draw a face with: the face itself where it is installed, else the
// family the desktop's own font of its kind stands for. Each face is looked up once: asking the
// font system for an absent face walks a chain of substitutes for every size and weight, which
// cost more at start-up than the rest of the window.
QString installedFamily(const FontSpec &wanted)
{
    static QHash<QString, QString> resolved;
    const QString face = QText(wanted.face);
    const QString key = face + (wanted.fixedPitch ? QStringLiteral("/fixed") : QString());
    const auto known = resolved.constFind(key);
    if (known != resolved.cend())
        return *known;

    QString family = face;
    // The game list's columns need a face that really is fixed-pitch. The desktop's font is
    // named by an alias ("Sans Serif", "Monospace"); the family it stands for is the one to use.
    if (!QFontDatabase::hasFamily(face) ||
        (wanted.fixedPitch && !QFontDatabase::isFixedPitch(face)))
        family =
            QFontInfo(QFontDatabase::systemFont(wanted.fixedPitch ? QFontDatabase::FixedFont
                                                                  : QFontDatabase::GeneralFont))
                .family();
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
