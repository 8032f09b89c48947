// The library's entry points: the class objects, unloading, and registration.
#include "ServerModule.h"

#include <ole2.h>

#include "ClassFactory.h"
#include "CommandObject.h"
#include "ServerRegistration.h"
#include "SkypeObject.h"

namespace SkypeServer {

namespace {

// Null until DllMain stores the handle at process attach; registration needs it to find the
// library's own path.
HINSTANCE g_module = nullptr;

}  // namespace

HINSTANCE ServerModule()
{
    return g_module;
}

void SetServerModule(HINSTANCE module)
{
    g_module = module;
}

}  // namespace SkypeServer

using namespace SkypeServer;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        SetServerModule(module);
        // Thread starts and ends are of no interest here, so the loader is told not to report
        // them.
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    // Static, so a factory handed out stays valid as long as the library is loaded.
    static ClassFactory<SkypeObject> skypeFactory;
    static ClassFactory<CommandObject> commandFactory;
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid == CLSID_Skype)
        return skypeFactory.QueryInterface(iid, out);
    if (clsid == CLSID_Command)
        return commandFactory.QueryInterface(iid, out);
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow()
{
    // Either count alone keeps the library loaded: unloading would remove code that a live object
    // or a locked server still needs.
    return (LiveObjectCount() == 0 && ServerLockCount() == 0) ? S_OK : S_FALSE;
}

STDAPI DllRegisterServer()
{
    return RegisterServer(ServerModule());
}

STDAPI DllUnregisterServer()
{
    return UnregisterServer();
}
