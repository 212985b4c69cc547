#include "win32/accessibility.h"

#include <initguid.h>  // defines the GUIDs of the header below, rather than linking them

#include <oleacc.h>

#include <string>

#include "platform/win_text.h"

namespace
{

AccessibleNameObserver observer = nullptr;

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

HRESULT SetAccessibleName(HWND control, std::u16string_view name)
{
    HRESULT result = E_NOINTERFACE;
    if (IAccPropServices *services = service())
    {
        const std::wstring text = platform::Wide(name);
        result = services->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF,
                                          PROPID_ACC_NAME, text.c_str());
        services->Release();
    }
    if (observer)
        observer(control, name, result);
    return result;
}

void ForgetAccessibleName(HWND control)
{
    if (IAccPropServices *services = service())
    {
        MSAAPROPID name = PROPID_ACC_NAME;
        services->ClearHwndProps(control, DWORD(OBJID_CLIENT), CHILDID_SELF, &name, 1);
        services->Release();
    }
}

void ObserveAccessibleNames(AccessibleNameObserver newObserver)
{
    observer = newObserver;
}
