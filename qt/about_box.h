#pragma once

#include <string>

#include <QDialog>

#include "about/about_box.h"
#include "qt/control_set.h"

// The About box: title and version, and buttons that open the program's document, the maker's
// web page and a new e-mail to the maker. Every button closes it. Its behaviour is the core's
// (about/about_box.h); this makes the controls and passes the clicks on.
class AboutBox final : public QDialog, private about_box::View
{
    Q_OBJECT

public:
    AboutBox(std::u16string appFolder, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // about_box::View
    void setText(about_box::Control control, std::u16string_view text) override;
    void closeBox() override;
    void showMessage(std::u16string_view text) override;
    std::uintptr_t windowHandle() const override;

    ControlSet controls_;
    about_box::Controller controller_;
};
