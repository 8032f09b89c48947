// ConvologCore.dll's entry points. The core's starts of both modes run here
// with the browser's makers, so the core names no class of the browser.
#include <windows.h>

#include "BrowserMakers.h"

#include "plugin/HostedPlugin.h"
#include "tray/RunStandalone.h"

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

extern "C" void WINAPI DllInitSkypeExtmod(const wchar_t* hostText, ISkypeExtmodHost* host, ISkypeExtmod** out,
                                          const wchar_t* secondHostText)
{
    CreateHostedPlugin(hostText, host, out, secondHostText, BrowserMakers());
}

extern "C" void StartPlugin()
{
    RunStandalone(BrowserMakers());
}
