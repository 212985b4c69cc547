#pragma once

#include <QLabel>

// A one-line label that shows "…" in the middle of a text too long for it, rather than cutting it
// off; text() stays the whole text, and the tooltip shows it too. Its line is placed, and its
// least height asked, so that every mark of its letters is drawn whole.
class ElidedLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    void setText(const QString &text);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
