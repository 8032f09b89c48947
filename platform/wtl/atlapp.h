// The module object and the message loop with its filters and idle handlers.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <vector>

#include <atlcore.h>
#include <atlwin.h>

namespace WTL {

// Sees each message before it is translated and dispatched; true swallows it.
class CMessageFilter {
public:
    virtual BOOL PreTranslateMessage(MSG* pMsg) = 0;
};

// Runs when the thread's queue has run empty.
class CIdleHandler {
public:
    virtual BOOL OnIdle() = 0;
};

class CMessageLoop {
public:
    std::vector<CMessageFilter*> m_aMsgFilter;
    std::vector<CIdleHandler*> m_aIdleHandler;
    MSG m_msg = {};

    virtual ~CMessageLoop() {}

    BOOL AddMessageFilter(CMessageFilter* pMessageFilter) { return Add(m_aMsgFilter, pMessageFilter); }
    BOOL RemoveMessageFilter(CMessageFilter* pMessageFilter) { return Remove(m_aMsgFilter, pMessageFilter); }
    BOOL AddIdleHandler(CIdleHandler* pIdleHandler) { return Add(m_aIdleHandler, pIdleHandler); }
    BOOL RemoveIdleHandler(CIdleHandler* pIdleHandler) { return Remove(m_aIdleHandler, pIdleHandler); }

    // Pumps until WM_QUIT and returns its exit code. The idle handlers run once
    // each time the queue empties after a message that may have changed state.
    int Run() {
        bool doIdle = true;
        int idleCount = 0;
        for (;;) {
            while (doIdle && !::PeekMessageW(&m_msg, nullptr, 0, 0, PM_NOREMOVE)) {
                if (!OnIdle(idleCount++)) doIdle = false;
            }
            BOOL got = ::GetMessageW(&m_msg, nullptr, 0, 0);
            if (got == -1) continue;
            if (!got) break;
            if (!PreTranslateMessage(&m_msg)) {
                ::TranslateMessage(&m_msg);
                ::DispatchMessageW(&m_msg);
            }
            if (IsIdleMessage(&m_msg)) {
                doIdle = true;
                idleCount = 0;
            }
        }
        return static_cast<int>(m_msg.wParam);
    }

    // Mouse moves, paints and the caret's system timer come all the time and
    // change nothing the idle handlers show.
    static BOOL IsIdleMessage(MSG* pMsg) {
        switch (pMsg->message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_PAINT:
        case 0x0118:  // WM_SYSTIMER
            return FALSE;
        default:
            return TRUE;
        }
    }

    // The newest filter first; the first one that takes the message ends the round.
    virtual BOOL PreTranslateMessage(MSG* pMsg) {
        for (size_t i = m_aMsgFilter.size(); i-- > 0;) {
            if (i < m_aMsgFilter.size() && m_aMsgFilter[i]->PreTranslateMessage(pMsg)) return TRUE;
        }
        return FALSE;
    }

    virtual BOOL OnIdle(int nIdleCount) {
        for (size_t i = 0; i < m_aIdleHandler.size(); ++i) m_aIdleHandler[i]->OnIdle();
        return FALSE;
    }

private:
    template <class TItem>
    static BOOL Add(std::vector<TItem*>& items, TItem* item) {
        if (item == nullptr) return FALSE;
        items.push_back(item);
        return TRUE;
    }
    template <class TItem>
    static BOOL Remove(std::vector<TItem*>& items, TItem* item) {
        for (auto it = items.begin(); it != items.end(); ++it) {
            if (*it == item) {
                items.erase(it);
                return TRUE;
            }
        }
        return FALSE;
    }
};

// The module object of a program or library: its instance handles and the
// message loop of each of its user-interface threads.
class CAppModule {
public:
    DWORD m_dwMainThreadID = 0;

    HRESULT Init(void* pObjMap, HINSTANCE hInstance, const GUID* pLibID = nullptr) {
        m_dwMainThreadID = ::GetCurrentThreadId();
        if (hInstance != nullptr) {
            ATL::_AtlBaseModule.SetModuleInstance(hInstance);
            ATL::_AtlBaseModule.SetResourceInstance(hInstance);
        }
        return S_OK;
    }
    void Term() {
        ATL::CComCritSecLock<ATL::CComCriticalSection> lock(m_csMessageLoop);
        m_messageLoops.clear();
    }

    HINSTANCE GetModuleInstance() const { return ATL::_AtlBaseModule.GetModuleInstance(); }
    HINSTANCE GetResourceInstance() const { return ATL::_AtlBaseModule.GetResourceInstance(); }
    HINSTANCE SetResourceInstance(HINSTANCE hInst) { return ATL::_AtlBaseModule.SetResourceInstance(hInst); }

    // One loop per thread: a second one for the same thread is refused.
    BOOL AddMessageLoop(CMessageLoop* pMsgLoop) {
        if (pMsgLoop == nullptr) return FALSE;
        ATL::CComCritSecLock<ATL::CComCriticalSection> lock(m_csMessageLoop);
        return m_messageLoops.emplace(::GetCurrentThreadId(), pMsgLoop).second;
    }
    BOOL RemoveMessageLoop() {
        ATL::CComCritSecLock<ATL::CComCriticalSection> lock(m_csMessageLoop);
        return m_messageLoops.erase(::GetCurrentThreadId()) != 0;
    }
    CMessageLoop* GetMessageLoop(DWORD dwThreadID = ::GetCurrentThreadId()) {
        ATL::CComCritSecLock<ATL::CComCriticalSection> lock(m_csMessageLoop);
        auto it = m_messageLoops.find(dwThreadID);
        return it == m_messageLoops.end() ? nullptr : it->second;
    }

private:
    ATL::CComAutoCriticalSection m_csMessageLoop;
    std::map<DWORD, CMessageLoop*> m_messageLoops;
};

}  // namespace WTL
