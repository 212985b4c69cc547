#pragma once

#include <string_view>

class QWidget;

// The one way the launcher tells the user something: a modal box with the text as it stands (the
// core has made it fit to show), an OK button, no icon, and the application title. Returns when
// the user has closed it.
void ShowMessage(QWidget *owner, std::u16string_view text);
