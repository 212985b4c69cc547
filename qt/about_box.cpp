#include "qt/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "about/about_box.h"
#include "qt/fonts.h"
#include "qt/icons.h"
#include "qt/message_box.h"
#include "qt/text.h"

namespace layout = about_box;

namespace
{

template <typename W>
W *makeControl(QWidget *parent, const ControlSpec &wanted)
{
    auto *widget = MakeControl<W>(parent, wanted);
    // A screen reader hears the text itself, the version line included.
    widget->setText(QText(wanted.text));
    return widget;
}

QPushButton *makeButton(QWidget *parent, const ControlSpec &wanted)
{
    auto *button = makeControl<QPushButton>(parent, wanted);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

FrmAboutkov::FrmAboutkov(std::u16string appFolder, QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      appFolder_(std::move(appFolder))
{
    setObjectName(QStringLiteral("FrmAboutkov"));
    setWindowTitle(QText(layout::Caption));
    setWindowIcon(ProgramIcon());
    setModal(true);
    setFixedSize(Px(layout::ClientWidth), Px(layout::ClientHeight));

    Command3 = makeControl<QToolButton>(this, layout::Command3);
    QIcon browser;
    browser.addFile(QStringLiteral(":/icons/browser32.png"), QSize(32, 32));
    browser.addFile(QStringLiteral(":/icons/browser48.png"), QSize(48, 48));
    Command3->setIcon(browser);
    Command3->setIconSize(QSize(32, 32));
    Command3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command3->setFocusPolicy(Qt::StrongFocus);

    Command4 = makeButton(this, layout::Command4);
    Label1 = makeControl<QLabel>(this, layout::Label1);
    Label2 = makeControl<QLabel>(this, layout::Label2);
    for (QLabel *label : {Label1, Label2})
    {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    Command2 = makeButton(this, layout::Command2);
    Command1 = makeButton(this, layout::Command1);

    ApplyTabOrder(this, layout::TabOrder);

    connect(Command1, &QPushButton::clicked, this, &FrmAboutkov::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmAboutkov::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &FrmAboutkov::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmAboutkov::Command4_Click);

    Form_Load();
}

void FrmAboutkov::keyPressEvent(QKeyEvent *event)
{
    switch (event->key())
    {
        case Qt::Key_Escape:
            // No cancel button: Escape leaves the box open.
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // No default button either: Enter acts on the button that has the focus.
            if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()))
                button->click();
            event->accept();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void FrmAboutkov::Form_Load()
{
    Label1->setText(QText(layout::VersionLine()));
}

void FrmAboutkov::Command1_Click()
{
    accept();
}

void FrmAboutkov::Command2_Click()
{
    openThenClose(layout::DocumentPath(appFolder_));
}

void FrmAboutkov::Command3_Click()
{
    openThenClose(layout::HomepageAddress());
}

void FrmAboutkov::Command4_Click()
{
    openThenClose(layout::MailLink());
}

void FrmAboutkov::openThenClose(std::u16string_view target)
{
    layout::OpenTarget(std::uintptr_t(winId()), target, appFolder_,
                       [this](std::u16string_view text) { ShowMessage(this, text); });
    accept();
}
