#pragma once

#include <string_view>

#include "text/utf16.h"

// What the core asks of every window it drives: to tell the user something in a modal message
// box with one OK button, no icon and the program's title, owned by the window. The one way the
// core says anything.
class MessageView
{
public:
    virtual ~MessageView() = default;

    // Returns once the user has closed the box. Halves of surrogate pairs that stand for bytes of
    // a file name become a visible stand-in here, once, before any window sees the text.
    void showMessage(std::u16string_view text) { showText(ShownText(text)); }

protected:
    // Shows text as it stands.
    virtual void showText(std::u16string_view text) = 0;
};
