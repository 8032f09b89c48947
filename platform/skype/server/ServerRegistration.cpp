/*
 * Writes and removes the registry entries through which COM creates the classes in kClasses from
 * this library. Registration gives each class a key with its name and an InprocServer32 subkey
 * with the library's path and threading model; unregistration deletes the same keys with all they
 * hold. Both get the key's path from ClassKey, so they agree on the place.
 */
#include "ServerRegistration.h"

#include <ole2.h>

#include <string>

#include "SkypeApi.h"

namespace SkypeServer {

namespace {

struct RegisteredClass {
    const CLSID& clsid;
    const wchar_t* name;
};

const RegisteredClass kClasses[] = {{CLSID_Skype, L"Skype"}, {CLSID_Command, L"Skype Command"}};

std::wstring ClassKey(const CLSID& clsid)
{
    // A GUID in braces takes 38 characters and its terminator one more, so 40 is enough.
    wchar_t text[40] = L"";
    StringFromGUID2(clsid, text, 40);
    return std::wstring(L"Software\\Classes\\CLSID\\") + text;
}

// Creates or opens a key and closes it at the end of its scope. A failed open is remembered and
// returned by Set, so callers check one result.
class RegistryKey {
public:
    explicit RegistryKey(const std::wstring& path)
    {
        m_result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &m_key, nullptr);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey()
    {
        if (m_result == ERROR_SUCCESS)
            RegCloseKey(m_key);
    }

    LONG Set(const wchar_t* name, const std::wstring& value)
    {
        if (m_result != ERROR_SUCCESS)
            return m_result;
        // The size is in bytes and includes the terminator: "Apartment" gives (9 + 1) * 2 = 20.
        return RegSetValueExW(m_key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

private:
    HKEY m_key = nullptr;
    LONG m_result;
};

}  // namespace

HRESULT RegisterServer(HINSTANCE module)
{
    wchar_t path[MAX_PATH] = L"";
    if (!GetModuleFileNameW(module, path, MAX_PATH))
        return HRESULT_FROM_WIN32(GetLastError());
    for (const RegisteredClass& registered : kClasses) {
        std::wstring key = ClassKey(registered.clsid);
        // A null name sets the key's default value.
        LONG result = RegistryKey(key).Set(nullptr, registered.name);
        RegistryKey server(key + L"\\InprocServer32");
        if (result == ERROR_SUCCESS)
            result = server.Set(nullptr, path);
        if (result == ERROR_SUCCESS)
            result = server.Set(L"ThreadingModel", L"Apartment");
        // Stops at the first failure; entries written before it stay.
        if (result != ERROR_SUCCESS)
            return HRESULT_FROM_WIN32(result);
    }
    return S_OK;
}

HRESULT UnregisterServer()
{
    // Results are ignored, so removing classes that were never registered also succeeds.
    for (const RegisteredClass& registered : kClasses)
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, ClassKey(registered.clsid).c_str());
    return S_OK;
}

}  // namespace SkypeServer
