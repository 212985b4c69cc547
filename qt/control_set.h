#pragma once

#include <vector>

#include <QString>
#include <QWidget>

#include "form/window_table.h"

// The controls of one window, made by walking its table: each with its kind's widget, its object
// name, place, font, text and accessible name, in the table's Tab order, the first of which
// holds the focus.
class ControlSet
{
public:
    ControlSet(const WindowTable &table, QWidget *window);

    template <typename W>
    W *get(int role) const
    {
        return static_cast<W *>(widgets_[std::size_t(role)]);
    }

    // Sets a control's text, and with it the name a screen reader gives each control that this
    // text names, and the window's description where this text describes it.
    void setText(int role, const QString &text);

private:
    const WindowTable &table_;
    QWidget *window_;
    std::vector<QWidget *> widgets_;
};
