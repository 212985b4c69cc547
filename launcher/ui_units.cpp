#include "ui_units.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont TahomaFont(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont CourierFont(qreal pointSize)
{
    QFont font(QStringLiteral("Courier"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    // Some systems map "Courier" to a proportional face; the game list's columns need a fixed one.
    if (!QFontInfo(font).fixedPitch())
    {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(pointSize);
        return fixed;
    }
    return font;
}
