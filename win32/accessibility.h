#pragma once

#include <windows.h>

#include <string_view>

// Gives a control the name a screen reader says for it, without changing what it shows
// (Dynamic Annotation of its PROPID_ACC_NAME). Returns what the annotation service answered;
// wine 8 answers E_NOTIMPL, and Windows' own accessibility names the control as it would
// without it.
HRESULT SetAccessibleName(HWND control, std::u16string_view name);
// Takes the name away again, when the control is destroyed.
void ForgetAccessibleName(HWND control);

// For tests: sees every name given, with the answer, instead of nothing.
using AccessibleNameObserver = void (*)(HWND control, std::u16string_view name, HRESULT result);
void ObserveAccessibleNames(AccessibleNameObserver observer);
