#include "about_box.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "app_info.h"
#include "message_box.h"
#include "shell_open.h"
#include "ui_units.h"

namespace
{

template <typename W>
W *makeControl(QWidget *parent, const char *name, const QString &text, const QRect &rect,
               const QFont &font)
{
    auto *widget = MakeControl<W>(parent, name, text, rect);
    widget->setText(text);
    widget->setFont(font);
    return widget;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &rect,
                        const QFont &font)
{
    auto *button = makeControl<QPushButton>(parent, name, text, rect, font);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

FrmAboutkov::FrmAboutkov(const QString &appFolder, QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      appFolder_(appFolder)
{
    setObjectName(QStringLiteral("FrmAboutkov"));
    setWindowTitle(tr("About..."));
    setWindowIcon(QIcon(QStringLiteral(":/icons/program.png")));
    setModal(true);
    setFixedSize(Px(3012), Px(2412));

    const QFont small = TahomaFont(7.8);
    const QFont smallBold = TahomaFont(7.8, true);
    const QFont large = TahomaFont(10.2, true);

    Command3 = makeControl<QToolButton>(this, "Command3", tr("dudavav homepage"),
                                        TwipsRect(720, 120, 1572, 732), small);
    QIcon browser;
    browser.addFile(QStringLiteral(":/icons/browser32.png"), QSize(32, 32));
    browser.addFile(QStringLiteral(":/icons/browser48.png"), QSize(48, 48));
    Command3->setIcon(browser);
    Command3->setIconSize(QSize(32, 32));
    Command3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Command3->setFocusPolicy(Qt::StrongFocus);

    Command4 =
        makeButton(this, "Command4", tr("Send e-mail"), TwipsRect(720, 960, 1572, 252), small);
    Label1 =
        makeControl<QLabel>(this, "Label1", QString(), TwipsRect(120, 1320, 2772, 252), smallBold);
    Label2 = makeControl<QLabel>(this, "Label2", tr("© 2026 dudavav"),
                                 TwipsRect(120, 1560, 2772, 252), smallBold);
    for (QLabel *label : {Label1, Label2})
    {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    Command2 = makeButton(this, "Command2", tr("Doc"), TwipsRect(120, 1920, 852, 372), large);
    Command1 = makeButton(this, "Command1", tr("Ok"), TwipsRect(2040, 1920, 852, 372), large);

    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command4);
    Command3->setFocus();

    connect(Command1, &QPushButton::clicked, this, &FrmAboutkov::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &FrmAboutkov::Command2_Click);
    connect(Command3, &QToolButton::clicked, this, &FrmAboutkov::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &FrmAboutkov::Command4_Click);

    Form_Load();
}

QString FrmAboutkov::VersionLine()
{
    return QStringLiteral("%1 v%2.%3.%4")
        .arg(AppTitle, QString::number(AppVersionMajor), QString::number(AppVersionMinor),
             QString::number(AppVersionRevision));
}

QString FrmAboutkov::MailLink()
{
    return QStringLiteral("mailto:%1?Subject=%2 program").arg(MakerEmail, AppTitle);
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
    Label1->setText(VersionLine());
    Label1->setAccessibleName(Label1->text());
}

void FrmAboutkov::Command1_Click()
{
    accept();
}

void FrmAboutkov::Command2_Click()
{
    openThenClose(appFolder_ + QDir::separator() + AppTitle + QStringLiteral(".txt"));
}

void FrmAboutkov::Command3_Click()
{
    openThenClose(MakerHomepage);
}

void FrmAboutkov::Command4_Click()
{
    openThenClose(MailLink());
}

void FrmAboutkov::openThenClose(const QString &target)
{
    if (const auto failure = platform::ShellOpen(winId(), target, appFolder_))
        ShowMessage(this, *failure);
    accept();
}
