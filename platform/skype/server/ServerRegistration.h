// Registers the two creatable classes for this machine, under
// HKEY_LOCAL_MACHINE\Software\Classes\CLSID, where Wine's object creation
// finds them (it does not look under HKEY_CURRENT_USER).
#pragma once

#include <windows.h>

namespace SkypeServer {

HRESULT RegisterServer(HINSTANCE module);
HRESULT UnregisterServer();

}  // namespace SkypeServer
