/*
 * Sets and clears the screen-reader name and description of a window's client object through COM's
 * accessibility property service, which is created anew for each call and released after it. A
 * test may register one observer, which sees every text set along with the answer, including when
 * no service could be created.
 */
#include "win32/accessibility.h"

#include <initguid.h>  // defines the GUIDs of the header below, rather than linking them

#include <oleacc.h>

#include <string>

#include "platform/win_text.h"

namespace
{

AccessibleTextObserver observer = nullptr;

MSAAPROPID propertyOf(Spoken what)
{
    return what == Spoken::Name ? PROPID_ACC_NAME : PROPID_ACC_DESCRIPTION;
}

// The annotation service of this thread's COM; none where it cannot be had.
IAccPropServices *service()
{
    IAccPropServices *services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void **>(&services))))
        return nullptr;
    return services;
}

}  // namespace

HRESULT SetAccessibleText(HWND control, Spoken what, std::u16string_view text)
{
    // Stays E_NOINTERFACE when no service can be had, so the observer still hears of the attempt.
    HRESULT result = E_NOINTERFACE;
    if (IAccPropServices *services = service())
    {
        const std::wstring wide = platform::Wide(text);
        result = services->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF,
                                          propertyOf(what), wide.c_str());
        services->Release();
    }
    if (observer)
        observer(control, what, text, result);
    return result;
}

void ForgetAccessibleTexts(HWND control)
{
    if (IAccPropServices *services = service())
    {
        // Both properties are cleared in one call; 2 is this array's length.
        MSAAPROPID texts[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};
        services->ClearHwndProps(control, DWORD(OBJID_CLIENT), CHILDID_SELF, texts, 2);
        services->Release();
    }
}

void ObserveAccessibleTexts(AccessibleTextObserver newObserver)
{
    observer = newObserver;
}
