#pragma once

#include <string_view>

// What the core asks of every window it drives: to tell the user something in a modal message
// box with one OK button, no icon and the program's title, owned by the window. Returns once
// the user has closed it.
class MessageView
{
public:
    virtual ~MessageView() = default;
    virtual void showMessage(std::u16string_view text) = 0;
};
