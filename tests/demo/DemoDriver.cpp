// Drives the demonstration run from outside the launcher, as a user would:
//   DemoDriver import      the import dialog over the signed-in user's history.db,
//                          as the history window's first-run question runs it
//   DemoDriver wait-shell  waits until the launcher's hidden window exists
//   DemoDriver open-menu   a right click on the notification icon, then the keys that
//                          open "Recent" and its first bucket
//   DemoDriver close-menu  Escape to the open menu
//   DemoDriver wait-window waits until the history window shows
//   DemoDriver close       WM_CLOSE to the launcher's hidden window
// Exits with 0 on success, 1 when what it waits for does not come.
#include "settings/UserPaths.h"
#include "skype/ComUsers.h"
#include "skype/CreateSkypeObject.h"
#include "skype/ImportDialog.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "tray/SysTrayIcon.h"
#include "util/ComApartment.h"
#include "util/ModulePath.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

HWND WaitFor(const std::function<HWND()>& find, DWORD milliseconds)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < milliseconds; Sleep(100))
        if (HWND window = find())
            return window;
    return nullptr;
}

HWND Shell()
{
    return FindWindowW(nullptr, L"ConvologTrayWindow");
}

HWND OpenMenu()
{
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

HWND HistoryWindow()
{
    HWND window = FindWindowW(L"ConvologHistoryWindow", nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

std::wstring EnvironmentValue(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = L"";
    GetEnvironmentVariableW(name, value, MAX_PATH);
    return value;
}

int Import()
{
    ComApartment apartment;
    std::wstring handle;
    {
        ISkypePtr skype = CreateSkypeObject();
        if (!skype)
            return 1;
        skype->Attach(8, false);
        handle = BstrToWString(skype->GetCurrentUser()->GetHandle());
    }
    std::wstring folder = GetModulePath();
    GetFolderOfPath(folder);
    const UserPaths paths = ComputeUserPaths(folder, EnvironmentValue(L"USERPROFILE"), handle);
    CreateDirectoryW(paths.profileFolder.c_str(), nullptr);
    SetDBLibPath(paths.storeLibrary);
    SetSQLitePath(paths.moduleFolder);
    SetDBPath(paths.defaultDatabase);
    LoadConvologStore();
    ImportDialog dialog;
    dialog.DoModal(nullptr);
    UnLoadConvologStore();
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"import")
        return Import();
    if (command == L"wait-shell")
        return WaitFor(Shell, 30000) ? 0 : 1;
    if (command == L"open-menu") {
        HWND shell = WaitFor(Shell, 30000);
        if (!shell)
            return 1;
        PostMessageW(shell, UM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
        HWND menu = WaitFor(OpenMenu, 10000);
        if (!menu)
            return 1;
        // Down to "Recent", then into it and into its first bucket.
        for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RIGHT}) {
            Sleep(200);
            PostMessageW(FindWindowW(L"#32768", nullptr), WM_KEYDOWN, key, 0);
        }
        return 0;
    }
    if (command == L"close-menu") {
        for (HWND menu; (menu = OpenMenu()) != nullptr; Sleep(100))
            PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        return 0;
    }
    if (command == L"wait-window")
        return WaitFor(HistoryWindow, 30000) ? 0 : 1;
    if (command == L"close") {
        HWND shell = Shell();
        return shell && PostMessageW(shell, WM_CLOSE, 0, 0) ? 0 : 1;
    }
    fwprintf(stderr, L"DemoDriver: unknown command '%ls'\n", command.c_str());
    return 2;
}
