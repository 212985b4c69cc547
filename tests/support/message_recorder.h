#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/message_view.h"

// Keeps what the core says, in order, where no window is: for tests that drive the core's free
// functions on the real system.
class MessageRecorder final : public MessageView
{
public:
    std::vector<std::u16string> shown;

private:
    void showText(std::u16string_view text) override { shown.emplace_back(text); }
};
