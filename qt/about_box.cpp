/*
 * Builds the About dialog from its control table and leaves its behaviour to
 * about_box::Controller. Button clicks go to the controller, which drives the box back through the
 * View overrides to set texts, show messages and close it. The controller is a member declared
 * after controls_, so the controls already exist when it is built. start is called only after
 * every click is connected.
 */
#include "qt/about_box.h"

#include <QKeyEvent>
#include <QToolButton>

#include "qt/icons.h"
#include "qt/message_box.h"
#include "qt/text.h"
#include "qt/twips.h"

using namespace about_box;

// A tool window whose title bar keeps only the title and the close button.
AboutBox::AboutBox(System &system, std::u16string appFolder, QWidget *owner)
    : QDialog(owner,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      controls_(Table, this),
      controller_(*this, system, std::move(appFolder))
{
    setObjectName(QLatin1String(Table.name));
    setWindowTitle(QText(Table.caption));
    setWindowIcon(ProgramIcon());
    setModal(true);
    setFixedSize(Px(Table.clientWidth), Px(Table.clientHeight));

    auto *homepage = controls_.get<QToolButton>(HomepageButton);
    QIcon browser;
    browser.addFile(QStringLiteral(":/icons/browser32.png"), QSize(32, 32));
    browser.addFile(QStringLiteral(":/icons/browser48.png"), QSize(48, 48));
    homepage->setIcon(browser);
    homepage->setIconSize(QSize(32, 32));

    // Each click passes the table's control id to the controller, which decides what the button
    // does.
    for (const Control button : {HomepageButton, MailButton, DocumentButton, OkButton})
        connect(controls_.get<QAbstractButton>(button), &QAbstractButton::clicked, this,
                [this, button] { controller_.onButtonClicked(button); });
    controller_.start();
}

void AboutBox::keyPressEvent(QKeyEvent *event)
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
        // Every other key keeps QDialog's own handling.
        default:
            QDialog::keyPressEvent(event);
    }
}

void AboutBox::setText(Control control, std::u16string_view text)
{
    controls_.setText(control, QText(text));
}

void AboutBox::closeBox()
{
    // Closing accepts the dialog, so a modal caller sees an accepted result.
    accept();
}

void AboutBox::showText(std::u16string_view text)
{
    ShowMessage(this, text);
}

std::uintptr_t AboutBox::windowHandle() const
{
    // winId gives the native window, creating one if the widget has none yet, and passes it to the
    // core as a plain integer.
    return std::uintptr_t(winId());
}
