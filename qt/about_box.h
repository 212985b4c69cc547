#pragma once

#include <string>

#include <QDialog>

#include "about/about_box.h"
#include "qt/control_set.h"

class System;

// The About box: title and version, and buttons that open the program's document, the maker's
// web page and a new e-mail to the maker. Every button closes it. Its behaviour is the core's
// (about/about_box.h); this makes the controls, shows what the core has it show and passes the
// clicks on.
class AboutBox final : public QDialog, private about_box::View
{
    Q_OBJECT

public:
    // system: what the box's buttons ask of the system it runs on.
    AboutBox(System &system, std::u16string appFolder, QWidget *owner);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // about_box::View
    void setText(about_box::Control control, std::u16string_view text) override;
    void closeBox() override;
    std::uintptr_t windowHandle() const override;
    void showText(std::u16string_view text) override;

    ControlSet controls_;
    about_box::Controller controller_;
};
