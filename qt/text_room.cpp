#include "qt/text_room.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QTextLayout>

namespace
{

// Letters whose marks reach furthest from the line in the users' languages.
const QString &TallestLetters()
{
    static const QString letters = QStringLiteral(u"ỖẪẴỄÅÉÇgjyqpที่ปุ๋ฎฏญฐ");
    return letters;
}

struct LineMetrics
{
    qreal ascent;
    qreal descent;
};

// The line of the tallest letters as the text engine lays it out, the ascents and descents of
// the fallback fonts it draws some of them with included.
LineMetrics LaidOutLine(const QFont &font)
{
    QTextLayout layout(TallestLetters(), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return {line.ascent(), line.descent()};
}

int LineAscent(const QFont &font)
{
    return int(std::ceil(LaidOutLine(font).ascent));
}

}  // namespace

LineReach ReachOf(const QFont &font)
{
    // The line, or the ink of the letters themselves where they reach further.
    const LineMetrics line = LaidOutLine(font);
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(TallestLetters());
    return {int(std::ceil(std::max(line.ascent, -ink.top()))),
            int(std::ceil(std::max(line.descent, ink.bottom())))};
}

int CentredLineRoom(const QFont &font)
{
    const LineReach reach = ReachOf(font);
    const QFontMetrics metrics(font);
    const LineMetrics laidOut = LaidOutLine(font);
    // The line as the font gives it, or as tall as a fallback font makes it: centred, each
    // leaves the same room above and below itself, which the marks reaching furthest need.
    const auto roomAround = [&](int ascent, int descent) {
        return ascent + descent + 2 * std::max({0, reach.above - ascent, reach.below - descent});
    };
    // And a pixel, as a centred line may lie half a pixel off either way.
    return 1 +
           std::max(roomAround(metrics.ascent(), metrics.descent()),
                    roomAround(int(std::ceil(laidOut.ascent)), int(std::ceil(laidOut.descent))));
}

int CentredBaseline(const LineReach &reach, int top, int height)
{
    return top + (height - reach.height()) / 2 + reach.above;
}

void FitLineEdit(QLineEdit *edit, int height)
{
    const LineReach reach = ReachOf(edit->font());
    const QFontMetrics metrics(edit->font());
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    // A field centres a line as tall as its text's ink, or its font's line where that is taller,
    // within the frame, clipped there; the line's baseline lies one line ascent below its top:
    // the font's own, or a taller one where the text has letters from a fallback font.
    const int lowestAscent = metrics.ascent();
    const int highestAscent = std::max(lowestAscent, LineAscent(edit->font()));
    const auto holds = [&](int inside)
    {
        for (int line = metrics.height(); line <= std::max(metrics.height(), reach.height());
             ++line)
        {
            const int top = (inside - line + 1) / 2;
            if (top + lowestAscent < reach.above || top + highestAscent + reach.below > inside)
                return false;
        }
        return true;
    };
    int shown = height;
    while (!holds(shown - 2 * frame))
        ++shown;
    edit->resize(edit->width(), shown);
}
