/*
 * Shows text in a modal, iconless OK box titled AppTitle and owned by owner, returning once
 * closed.
 */
#include "message_box.h"

#include <QMessageBox>

#include "app_info.h"

void ShowMessage(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, AppTitle, text, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}
