#pragma once

#include <functional>
#include <string_view>

// How the front end tells the user something: a modal message box with one OK button, no icon
// and the program's title; returns once the user has closed it.
using ShowMessageFn = std::function<void(std::u16string_view text)>;
