/*
 * Polls every 10 milliseconds from the event loop, so it acts even while a modal box runs its own
 * loop. Each tick looks only at the active modal widget and, when that is a shown QMessageBox,
 * records it in order of appearance, then presses its Ok button or, with none, rejects it as
 * Escape would.
 */
#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// While alive, closes every modal message box that opens and records what it showed, so tests
// can check the exact text a user would have read.
class MessageBoxCatcher
{
public:
    struct Seen
    {
        QString text;
        QString title;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
    };

    MessageBoxCatcher()
    {
        // 10 ms keeps a test waiting on a box only briefly; boxes that open when no event loop
        // turns are never seen.
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { closeOpenBox(); });
        timer_.start();
    }

    const QList<Seen> &seen() const { return seen_; }
    QStringList texts() const
    {
        QStringList result;
        for (const Seen &box : seen_)
            result << box.text;
        return result;
    }

private:
    void closeOpenBox()
    {
        // Other modal dialogs, such as the About box itself, are left open, and a box not yet
        // shown is waited for on a later tick.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        Seen record;
        record.text = box->text();
        record.title = box->windowTitle();
        record.icon = box->icon();
        record.modal = box->isModal();
        for (QAbstractButton *button : box->buttons())
            record.buttons << button->text().remove(u'&');
        seen_ << record;
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }

    QTimer timer_;
    QList<Seen> seen_;
};
