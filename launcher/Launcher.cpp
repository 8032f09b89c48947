// ConvologLauncher: starts the standalone mode, or, when a launcher runs
// already, asks the running one to open its history window.
#include <windows.h>

#include <cstdlib>

namespace {

// Machine-wide, so that a start from another logon sees the running copy too.
const wchar_t kInstanceMutexName[] = L"Global\\{6F1C2B7A-3D94-4E8B-9A51-C07E2D4F8B13}";

HANDLE g_instanceMutex = nullptr;
DWORD g_mutexCreationError = 0;

void CloseInstanceMutex()
{
    if (g_instanceMutex) {
        CloseHandle(g_instanceMutex);
        g_instanceMutex = nullptr;
    }
}

bool CreateInstanceMutex()
{
    g_instanceMutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
    g_mutexCreationError = GetLastError();
    std::atexit(CloseInstanceMutex);
    return true;
}

const bool g_mutexCreated = CreateInstanceMutex();
const UINT g_openWindowMessage = RegisterWindowMessageW(L"ConvologOpenWindow");

using StartPluginFunction = void (*)();

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    if (g_mutexCreationError == ERROR_ALREADY_EXISTS) {
        PostMessageW(HWND_BROADCAST, g_openWindowMessage, 0, 0);
        return 0;
    }
    // By its plain name: the launcher's own folder comes first in the search. The core is never freed.
    if (HMODULE core = LoadLibraryW(L"ConvologCore.dll"))
        if (auto start = reinterpret_cast<StartPluginFunction>(GetProcAddress(core, "StartPlugin")))
            start();
    return 0;
}
