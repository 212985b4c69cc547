/*
 * Shows the text as plain text in a modal box titled with the application title, blocking until
 * closed.
 */
#include "qt/message_box.h"

#include <QMessageBox>

#include "app_info.h"
#include "qt/text.h"

void ShowMessage(QWidget *owner, std::u16string_view text)
{
    QMessageBox box(QMessageBox::NoIcon, QText(AppTitle), QText(text), QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
