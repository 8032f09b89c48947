// The core library's entry points: DllMain and the hosted mode's export.
#include <windows.h>

#include "plugin/PluginEntry.h"

#include "plugin/ConvologCore.h"
#include "skype/HistoryBrowser.h"
#include "skype/SkypeFailures.h"

#include "atlapp.h"

extern WTL::CAppModule _Module;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        _Module.Init(nullptr, instance);
    else if (reason == DLL_PROCESS_DETACH)
        _Module.Term();
    return TRUE;
}

// The reference the object takes for itself belongs to the host, which gives
// it back with Finalize.
extern "C" void WINAPI DllInitSkypeExtmod(const wchar_t* hostText, ISkypeExtmodHost* host, ISkypeExtmod** out,
                                          const wchar_t* secondHostText)
{
    InstallHistoryBrowser();
    _bstr_t text(hostText);
    _bstr_t secondText(secondHostText ? secondHostText : L"");
    ISkypeExtmod* created = nullptr;
    RunLogged([&] { created = new ConvologCore(text, host, secondText, false); });
    if (out)
        *out = created;
}
