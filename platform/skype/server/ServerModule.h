// The stand-in library's own module handle, kept by DllMain.
#pragma once

#include <windows.h>

namespace SkypeServer {

HINSTANCE ServerModule();
void SetServerModule(HINSTANCE module);

}  // namespace SkypeServer
