#include "qt/control_set.h"

#include <algorithm>
#include <limits>

#include <QGroupBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>

#include "qt/check_box.h"
#include "qt/elided_label.h"
#include "qt/fonts.h"
#include "qt/game_list_view.h"
#include "qt/mouse_down_button.h"
#include "qt/text.h"
#include "qt/text_room.h"
#include "qt/twips.h"

namespace
{

QWidget *makeWidget(ControlKind kind, QWidget *parent)
{
    switch (kind)
    {
        case ControlKind::Frame:
            return new QGroupBox(parent);
        case ControlKind::List:
            return new GameListView(parent);
        case ControlKind::TextBox:
        {
            auto *edit = new QLineEdit(parent);
            // QLineEdit cuts texts at 32,767 characters by default; the store holds longer ones.
            edit->setMaxLength(std::numeric_limits<int>::max());
            return edit;
        }
        case ControlKind::CheckBox:
            return new CheckBox(parent);
        case ControlKind::Button:
        case ControlKind::PressButton:
        {
            // No default button: Enter never presses one that lacks the focus.
            auto *button =
                kind == ControlKind::Button ? new QPushButton(parent) : new MouseDownButton(parent);
            button->setAutoDefault(false);
            return button;
        }
        case ControlKind::PictureButton:
        {
            auto *button = new QToolButton(parent);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setFocusPolicy(Qt::StrongFocus);
            return button;
        }
        case ControlKind::Label:
        {
            auto *label = new ElidedLabel(parent);
            label->setAlignment(Qt::AlignCenter);
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::StatusBar:
        {
            auto *bar = new QStatusBar(parent);
            bar->setSizeGripEnabled(false);
            return bar;
        }
    }
    return nullptr;
}

// A control that shows one line of a user's text is made higher where its font's letters need
// more than its place leaves: it keeps its place, and grows downwards.
void fitToFont(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        FitLineEdit(edit, edit->height());
    else if (auto *label = qobject_cast<ElidedLabel *>(widget))
        label->resize(label->width(), std::max(label->height(), label->minimumSizeHint().height()));
}

void setWidgetText(QWidget *widget, const QString &text)
{
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        frame->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    else if (auto *label = qobject_cast<ElidedLabel *>(widget))
        label->setText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(text);
}

}  // namespace

ControlSet::ControlSet(const WindowTable &table, QWidget *window)
    : table_(table), window_(window), widgets_(table.controls.size(), nullptr)
{
    // Parents before what they hold: a frame's row comes before its controls' rows.
    for (const ControlRow &row : table.controls)
    {
        QWidget *parent = row.parent == OnWindow ? window : widgets_[std::size_t(row.parent)];
        QWidget *widget = makeWidget(row.kind, parent);
        widget->setObjectName(QLatin1String(row.name));
        widget->setGeometry(PxRect(row.place));
        widget->setFont(FontFor(row.font));
        fitToFont(widget);
        widgets_[std::size_t(row.role)] = widget;
        // Screen readers hear a control's own text; a control that shows none gets a name.
        if (!row.accessibleName.empty())
            widget->setAccessibleName(QText(row.accessibleName));
        widget->setAccessibleDescription(QText(row.accessibleDescription));
    }
    for (const ControlRow &row : table.controls)
        setText(row.role, QText(row.text));

    const std::vector<int> order = TabOrder(table);
    for (std::size_t k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(widgets_[std::size_t(order[k - 1])], widgets_[std::size_t(order[k])]);
    if (!order.empty())
        widgets_[std::size_t(order.front())]->setFocus();
}

void ControlSet::setText(int role, const QString &text)
{
    setWidgetText(widgets_[std::size_t(role)], text);
    for (const int named : NamedByTextOf(table_, role))
        widgets_[std::size_t(named)]->setAccessibleName(text);
    if (role == table_.describedBy)
        window_->setAccessibleDescription(text);
}
