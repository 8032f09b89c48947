/*
 * Finds the module containing this code and cuts paths down to folders.
 */
#include "ModulePath.h"

#include <windows.h>

#include <cstdlib>

std::wstring GetModulePath()
{
    HMODULE module = nullptr;
    // Looking up the function's own address finds its module even when that is a DLL; the
    // reference count stays unchanged, so nothing needs releasing.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&GetModulePath), &module);
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

void GetFolderOfPath(std::wstring& path)
{
    wchar_t drive[_MAX_DRIVE] = L"";
    wchar_t folder[_MAX_DIR] = L"";
    _wsplitpath_s(path.c_str(), drive, _MAX_DRIVE, folder, _MAX_DIR, nullptr, 0, nullptr, 0);
    path = std::wstring(drive) + folder;
}
