#include "qt/game_list_view.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include "qt/text_room.h"

namespace
{

// Lines as high as every mark of their letters needs, not only the font's line.
class LineDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return {size.width(), std::max(size.height(), CentredLineRoom(option.font))};
    }
};

}  // namespace

GameListView::GameListView(QWidget *parent) : QListView(parent)
{
    setItemDelegate(new LineDelegate(this));
}

void GameListView::focusInEvent(QFocusEvent *event)
{
    QListView::focusInEvent(event);
    // The toolkit tells a screen reader that the list has the focus once this event is handled,
    // but not which of its lines is the current one, which the reader then leaves unsaid: told
    // after that, the focus is on that line.
    QMetaObject::invokeMethod(this, &GameListView::tellCurrentLine, Qt::QueuedConnection);
}

void GameListView::tellCurrentLine()
{
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(current.row());
    QAccessible::updateAccessibility(&focus);
}

void GameListView::mousePressEvent(QMouseEvent *event)
{
    // The right button refreshes the list; letting the view select the line under the pointer
    // first would change the status bar for a game the user never picked.
    if (event->button() == Qt::RightButton)
        event->accept();
    else
        QListView::mousePressEvent(event);
    emit mouseDown(event->button());
}

void GameListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
    {
        event->accept();
        emit lineDoubleClicked();
        return;
    }
    // Any other second press counts as a press of its own.
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(),
                      event->globalPosition(), event->button(), event->buttons(),
                      event->modifiers(), event->pointingDevice());
    mousePressEvent(&press);
}
