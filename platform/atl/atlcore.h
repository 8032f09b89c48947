// Module handles, string resources and the critical section with its scoped
// lock: the pieces every other header of the window layer builds on.
#pragma once

#include <windows.h>

#include <string>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace ATL {

#ifndef CONVOLOG_ATL_CRITICAL_SECTION
#define CONVOLOG_ATL_CRITICAL_SECTION
// Owned by its user: Init before the first Lock, Term after the last.
class CComCriticalSection {
public:
    CComCriticalSection() noexcept { ::ZeroMemory(&m_sec, sizeof(m_sec)); }
    HRESULT Init() noexcept { ::InitializeCriticalSection(&m_sec); return S_OK; }
    HRESULT Term() noexcept { ::DeleteCriticalSection(&m_sec); return S_OK; }
    HRESULT Lock() noexcept { ::EnterCriticalSection(&m_sec); return S_OK; }
    HRESULT Unlock() noexcept { ::LeaveCriticalSection(&m_sec); return S_OK; }
    CRITICAL_SECTION m_sec;
};

// Lives exactly as long as the object that holds it.
class CComAutoCriticalSection : public CComCriticalSection {
public:
    CComAutoCriticalSection() noexcept { Init(); }
    ~CComAutoCriticalSection() { Term(); }
    CComAutoCriticalSection(const CComAutoCriticalSection&) = delete;
    CComAutoCriticalSection& operator=(const CComAutoCriticalSection&) = delete;
};

// Holds the lock from construction (unless told not to) to destruction.
template <class TLock>
class CComCritSecLock {
public:
    explicit CComCritSecLock(TLock& cs, bool bInitialLock = true) : m_cs(cs), m_bLocked(false) {
        if (bInitialLock) Lock();
    }
    ~CComCritSecLock() { if (m_bLocked) Unlock(); }
    CComCritSecLock(const CComCritSecLock&) = delete;
    CComCritSecLock& operator=(const CComCritSecLock&) = delete;
    HRESULT Lock() { HRESULT hr = m_cs.Lock(); m_bLocked = SUCCEEDED(hr); return hr; }
    void Unlock() { m_cs.Unlock(); m_bLocked = false; }

private:
    TLock& m_cs;
    bool m_bLocked;
};
#endif

// The module this code is linked into (an EXE or a DLL, each has its own) and
// the module its resources come from, which the program may redirect.
class CAtlBaseModule {
public:
    HINSTANCE GetModuleInstance() const noexcept { return m_hInst; }
    HINSTANCE GetResourceInstance() const noexcept { return m_hInstResource; }
    HINSTANCE SetResourceInstance(HINSTANCE hInst) noexcept {
        HINSTANCE old = m_hInstResource;
        m_hInstResource = hInst;
        return old;
    }
    void SetModuleInstance(HINSTANCE hInst) noexcept { m_hInst = hInst; }

private:
    HINSTANCE m_hInst = reinterpret_cast<HINSTANCE>(&__ImageBase);
    HINSTANCE m_hInstResource = reinterpret_cast<HINSTANCE>(&__ImageBase);
};

inline CAtlBaseModule _AtlBaseModule;

// Copies string resource nID into the buffer; returns its length, 0 when absent.
inline int AtlLoadString(UINT nID, LPWSTR lpBuffer, int nBufferMax) noexcept {
    return ::LoadStringW(_AtlBaseModule.GetResourceInstance(), nID, lpBuffer, nBufferMax);
}

// String resource nID as a whole; empty when the resources have none.
inline std::wstring AtlLoadString(UINT nID) {
    const wchar_t* text = nullptr;
    int length = ::LoadStringW(_AtlBaseModule.GetResourceInstance(), nID,
                               reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

}  // namespace ATL
