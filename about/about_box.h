#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app_info.h"
#include "form/message_view.h"
#include "form/window_table.h"

// The About box: the program's title and version, and buttons that open the program's
// document, the maker's web page and a new e-mail to the maker. Every button closes it.

class System;

namespace about_box
{

// The controls, by what they are; each is its row of the table below.
enum Control : int
{
    HomepageButton,
    MailButton,
    VersionLabel,
    MakerLabel,
    DocumentButton,
    OkButton,
    ControlCount
};

inline constexpr ControlRow Controls[ControlCount] = {
    {.role = HomepageButton,
     .name = "Command3",
     .kind = ControlKind::PictureButton,
     .place = {720, 120, 1572, 732},
     .font = Tahoma(7.8),
     .tabIndex = 0,
     .text = u"dudavav homepage"},
    {.role = MailButton,
     .name = "Command4",
     .kind = ControlKind::Button,
     .place = {720, 960, 1572, 252},
     .font = Tahoma(7.8),
     .tabIndex = 5,
     .text = u"Send e-mail"},
    {.role = VersionLabel,
     .name = "Label1",
     .kind = ControlKind::Label,
     .place = {120, 1320, 2772, 252},
     .font = Tahoma(7.8, true),
     .tabIndex = 2},
    {.role = MakerLabel,
     .name = "Label2",
     .kind = ControlKind::Label,
     .place = {120, 1560, 2772, 252},
     .font = Tahoma(7.8, true),
     .tabIndex = 3,
     .text = MakerLine},
    {.role = DocumentButton,
     .name = "Command2",
     .kind = ControlKind::Button,
     .place = {120, 1920, 852, 372},
     .font = Tahoma(10.2, true),
     .tabIndex = 4,
     .text = u"Doc"},
    {.role = OkButton,
     .name = "Command1",
     .kind = ControlKind::Button,
     .place = {2040, 1920, 852, 372},
     .font = Tahoma(10.2, true),
     .tabIndex = 1,
     .text = u"Ok"},
};

inline constexpr WindowTable Table = {
    .name = "FrmAboutkov",
    .caption = u"About...",
    .clientWidth = 3012,
    .clientHeight = 2412,
    .font = Tahoma(7.8),
    .controls = Controls,
    // The program's name and version, which a screen reader leaves out of a short label.
    .describedBy = VersionLabel,
};

// What the core asks of the About box's window, beyond a message box; each front end implements
// it over its toolkit, as the window's own private base.
class View : public MessageView
{
public:
    virtual void setText(Control control, std::u16string_view text) = 0;
    // Closes the box; the modal call that showed it returns.
    virtual void closeBox() = 0;
    // The box's window, as the desktop's opener wants its owner (a window handle on Windows).
    virtual std::uintptr_t windowHandle() const = 0;
};

// The About box's behaviour: its version line, set before the box is first drawn each time it
// opens, and what each button does.
class Controller
{
public:
    // system: what the box's buttons ask of the system it runs on.
    Controller(View &view, System &system, std::u16string appFolder);

    void start();
    // A button was clicked (by the mouse, or by Enter or Space on the focused one): opens its
    // target, if it has one, with the program's folder as working folder, and tells the user
    // when the document is missing or cannot be read, before anything is opened, or when the
    // desktop could not be asked; then closes the box, whatever happened. The close box of the
    // title bar closes it without a call here.
    void onButtonClicked(Control button);

private:
    // Why the document at path cannot be opened, if it cannot.
    std::optional<std::u16string> documentProblem(const std::u16string &path);

    View &view_;
    System &system_;
    std::u16string appFolder_;
    bool closed_ = false;
};

}  // namespace about_box
