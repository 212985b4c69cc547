#pragma once

#include <QListView>

// The game list. Reports every mouse press with its button; a right press reaches the launcher
// without first moving the selection, and a left double-click on a line is reported as such.
// Its lines are high enough for every mark of their letters. When it gets the focus, a screen
// reader is told which line is current.
class GameListView final : public QListView
{
    Q_OBJECT

public:
    explicit GameListView(QWidget *parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button);
    void lineDoubleClicked();

private:
    void tellCurrentLine();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
