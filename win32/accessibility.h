#pragma once

#include <windows.h>

#include <string_view>

// What a screen reader says of a control beside what it shows.
enum class Spoken
{
    Name,         // what it calls the control (PROPID_ACC_NAME)
    Description,  // what it adds about it (PROPID_ACC_DESCRIPTION)
};

// Gives a control (or a window) text that a screen reader says for it, without changing what it
// shows (Dynamic Annotation of its client object). Returns what the annotation service answered;
// wine 8 answers E_NOTIMPL, and Windows' own accessibility speaks of the control as it would
// without it.
HRESULT SetAccessibleText(HWND control, Spoken what, std::u16string_view text);
// Takes the texts away again, when the control is destroyed.
void ForgetAccessibleTexts(HWND control);

// For tests: sees every text given, with the answer, instead of nothing.
using AccessibleTextObserver = void (*)(HWND control, Spoken what, std::u16string_view text,
                                        HRESULT result);
void ObserveAccessibleTexts(AccessibleTextObserver observer);
