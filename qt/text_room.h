#pragma once

#include <QFont>

class QLineEdit;

// How far one line of text reaches above and below its baseline, in pixels: the font's own line,
// or further where the letters of the users' languages carry marks beyond it (stacked
// Vietnamese marks, Å's ring, the vowels and tone marks above and below Thai letters), drawn
// from the font or from whichever font the system draws those letters with.
struct LineReach
{
    int above = 0;
    int below = 0;

    int height() const { return above + below; }
};

LineReach ReachOf(const QFont &font);

// The height a box needs for a line that the toolkit centres in it to draw every mark whole.
int CentredLineRoom(const QFont &font);

// The baseline that centres a line's reach in a box from top, height high.
int CentredBaseline(const LineReach &reach, int top, int height);

// Sizes a text field for its font's marks: at least height pixels high, and as much higher as
// its line needs for every mark to lie inside the frame, the room the field would keep around
// its line given up first.
void FitLineEdit(QLineEdit *edit, int height);
