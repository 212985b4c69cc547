#pragma once

#include <string>

#include <QDialog>

#include "qt/control_set.h"

// The About box: title and version, and buttons that open the program's document, the maker's
// web page and a new e-mail to the maker. Every button closes it.
class AboutBox final : public QDialog
{
    Q_OBJECT

public:
    AboutBox(std::u16string appFolder, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void onButtonClicked(int button);

    std::u16string appFolder_;
    ControlSet controls_;
};
