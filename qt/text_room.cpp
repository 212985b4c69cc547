#include "qt/text_room.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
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
    static QHash<QString, LineMetrics> known;
    if (const auto found = known.constFind(font.key()); found != known.cend())
        return *found;
    QTextLayout layout(TallestLetters(), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const LineMetrics metrics = {line.ascent(), line.descent()};
    known.insert(font.key(), metrics);
    return metrics;
}

int LineAscent(const QFont &font)
{
    return int(std::ceil(LaidOutLine(font).ascent));
}

}  // namespace

LineReach ReachOf(const QFont &font)
{
    // Where the tallest letters' ink lies is known for sure only by drawing them: the outlines'
    // edges move to meet the pixel grid, and fallback fonts draw some of them. They are drawn
    // once for each font at the screens' scale, as the windows draw them, and the font's own line
    // is the least.
    const qreal scale = qApp->devicePixelRatio();
    const QString key = font.key() + QLatin1Char('@') + QString::number(scale);
    static QHash<QString, LineReach> known;
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;

    const QFontMetricsF metrics(font);
    const int margin = int(std::ceil(metrics.height())) + 2;
    const int baseline = 2 * margin;  // in pixels of the sheet, whole ones
    QImage sheet(QSize(int(std::ceil(metrics.horizontalAdvance(TallestLetters()))) + 2 * margin,
                       4 * margin) *
                     scale,
                 QImage::Format_Alpha8);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setFont(font);
    painter.drawText(QPointF(margin, baseline), TallestLetters());
    painter.end();
    int first = -1;
    int last = -1;
    for (int y = 0; y < sheet.height(); ++y)
    {
        const uchar *row = sheet.constScanLine(y);
        if (std::any_of(row, row + sheet.width(), [](uchar alpha) { return alpha != 0; }))
        {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    const qreal baselineRow = baseline * scale;
    LineReach reach = {int(std::ceil(metrics.ascent())), int(std::ceil(metrics.descent()))};
    if (first >= 0)
        reach = {std::max(reach.above, int(std::ceil((baselineRow - first) / scale))),
                 std::max(reach.below, int(std::ceil((last + 1 - baselineRow) / scale)))};
    known.insert(key, reach);
    return reach;
}

namespace
{

// The reach of a line that the toolkit lays out and places itself: its fallback fonts' lines too.
LineReach LaidOutReachOf(const QFont &font)
{
    const LineReach ink = ReachOf(font);
    const LineMetrics line = LaidOutLine(font);
    return {std::max(ink.above, int(std::ceil(line.ascent))),
            std::max(ink.below, int(std::ceil(line.descent)))};
}

}  // namespace

int CentredLineRoom(const QFont &font)
{
    const LineReach reach = LaidOutReachOf(font);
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
    const LineReach reach = LaidOutReachOf(edit->font());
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
