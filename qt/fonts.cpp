#include "qt/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include "qt/text.h"

QFont FontFor(const FontSpec &spec)
{
    QFont font(QText(spec.face));
    font.setStyleHint(spec.fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    font.setFixedPitch(spec.fixedPitch);
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    // Some systems map "Courier" to a proportional face; the game list's columns need a fixed one.
    if (spec.fixedPitch && !QFontInfo(font).fixedPitch())
    {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(spec.points);
        return fixed;
    }
    return font;
}
