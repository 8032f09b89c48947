// Window and dialog classes with message maps: a C++ object is bound to its
// window before the window's first message (so WM_CREATE and WM_INITDIALOG
// reach the object's map), and each window procedure is a small per-object
// thunk that hands the call to the object, which keeps several layers of
// subclassing apart.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "atlcore.h"
#include "atltypes.h"
#include "atlwinbase.h"

// Reflected messages: the parent sends a child's notification back to the
// child as the original message plus this base.
#ifndef OCM__BASE
#define OCM__BASE (WM_USER + 0x1c00)
#define OCM_COMMAND (OCM__BASE + WM_COMMAND)
#define OCM_CTLCOLORBTN (OCM__BASE + WM_CTLCOLORBTN)
#define OCM_CTLCOLOREDIT (OCM__BASE + WM_CTLCOLOREDIT)
#define OCM_CTLCOLORDLG (OCM__BASE + WM_CTLCOLORDLG)
#define OCM_CTLCOLORLISTBOX (OCM__BASE + WM_CTLCOLORLISTBOX)
#define OCM_CTLCOLORMSGBOX (OCM__BASE + WM_CTLCOLORMSGBOX)
#define OCM_CTLCOLORSCROLLBAR (OCM__BASE + WM_CTLCOLORSCROLLBAR)
#define OCM_CTLCOLORSTATIC (OCM__BASE + WM_CTLCOLORSTATIC)
#define OCM_DRAWITEM (OCM__BASE + WM_DRAWITEM)
#define OCM_MEASUREITEM (OCM__BASE + WM_MEASUREITEM)
#define OCM_DELETEITEM (OCM__BASE + WM_DELETEITEM)
#define OCM_VKEYTOITEM (OCM__BASE + WM_VKEYTOITEM)
#define OCM_CHARTOITEM (OCM__BASE + WM_CHARTOITEM)
#define OCM_COMPAREITEM (OCM__BASE + WM_COMPAREITEM)
#define OCM_HSCROLL (OCM__BASE + WM_HSCROLL)
#define OCM_VSCROLL (OCM__BASE + WM_VSCROLL)
#define OCM_PARENTNOTIFY (OCM__BASE + WM_PARENTNOTIFY)
#define OCM_NOTIFY (OCM__BASE + WM_NOTIFY)
#endif

namespace ATL {

namespace Detail {

// Executable memory for the thunks: one private heap per module.
inline HANDLE ThunkHeap() noexcept {
    static HANDLE heap = ::HeapCreate(HEAP_CREATE_ENABLE_EXECUTE, 0, 0);
    return heap;
}

// A few bytes of code that put the object's address where the window handle
// was and jump to the class's procedure:
//   mov rcx, object; mov rax, procedure; jmp rax
class CWndProcThunk {
public:
    CWndProcThunk() noexcept
        : m_code(static_cast<unsigned char*>(::HeapAlloc(ThunkHeap(), 0, kSize))) {}
    ~CWndProcThunk() { ::HeapFree(ThunkHeap(), 0, m_code); }
    CWndProcThunk(const CWndProcThunk&) = delete;
    CWndProcThunk& operator=(const CWndProcThunk&) = delete;

    bool Init(void* procedure, void* object) noexcept {
        if (m_code == nullptr) return false;
        const unsigned char head[] = { 0x48, 0xB9 };
        const unsigned char middle[] = { 0x48, 0xB8 };
        const unsigned char tail[] = { 0xFF, 0xE0 };
        unsigned char* p = m_code;
        ::CopyMemory(p, head, 2); p += 2;
        ::CopyMemory(p, &object, 8); p += 8;
        ::CopyMemory(p, middle, 2); p += 2;
        ::CopyMemory(p, &procedure, 8); p += 8;
        ::CopyMemory(p, tail, 2);
        ::FlushInstructionCache(::GetCurrentProcess(), m_code, kSize);
        return true;
    }
    WNDPROC GetWNDPROC() const noexcept { return reinterpret_cast<WNDPROC>(m_code); }

    // Makes the thunk the procedure of hWnd kept at index (GWLP_WNDPROC or
    // DWLP_DLGPROC) and returns it.
    LONG_PTR Install(HWND hWnd, int index, void* procedure, void* object) noexcept {
        Init(procedure, object);
        const LONG_PTR code = reinterpret_cast<LONG_PTR>(m_code);
        ::SetWindowLongPtrW(hWnd, index, code);
        return code;
    }
    bool IsInstalledIn(HWND hWnd, int index) const noexcept {
        return ::GetWindowLongPtrW(hWnd, index) == reinterpret_cast<LONG_PTR>(m_code);
    }

private:
    static constexpr SIZE_T kSize = 22;
    unsigned char* m_code;
};

// The object whose window this thread is creating: the class procedure binds
// it at the window's first message.
struct PendingCreation {
    void* object;
    LONG_PTR (*bind)(void* object, HWND hWnd);
};
inline thread_local PendingCreation t_pendingCreation = { nullptr, nullptr };

inline void BeginCreation(void* object, LONG_PTR (*bind)(void*, HWND)) noexcept {
    t_pendingCreation = { object, bind };
}
inline void EndCreation() noexcept { t_pendingCreation = { nullptr, nullptr }; }

inline LRESULT CALLBACK StartWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    PendingCreation pending = t_pendingCreation;
    EndCreation();
    if (pending.object == nullptr) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    WNDPROC proc = reinterpret_cast<WNDPROC>(pending.bind(pending.object, hWnd));
    return proc(hWnd, uMsg, wParam, lParam);
}

inline INT_PTR CALLBACK StartDialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    PendingCreation pending = t_pendingCreation;
    EndCreation();
    if (pending.object == nullptr) return FALSE;
    DLGPROC proc = reinterpret_cast<DLGPROC>(pending.bind(pending.object, hWnd));
    return proc(hWnd, uMsg, wParam, lParam);
}

inline bool IsReflectedMessage(UINT uMsg) noexcept { return uMsg >= OCM__BASE && uMsg <= OCM_NOTIFY; }

// Whether the child's map took the reflected message it was sent; a message
// it left alone goes on through the parent's map.
inline thread_local bool t_reflectionHandled = false;
inline void NoteHandled(UINT uMsg) noexcept {
    if (IsReflectedMessage(uMsg)) t_reflectionHandled = true;
}
inline LRESULT SendReflected(HWND hWndChild, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) noexcept {
    const bool outer = t_reflectionHandled;
    t_reflectionHandled = false;
    LRESULT result = ::SendMessageW(hWndChild, OCM__BASE + uMsg, wParam, lParam);
    bHandled = t_reflectionHandled;
    t_reflectionHandled = outer;
    return result;
}

inline CComCriticalSection& ClassRegistrationLock() noexcept {
    static CComAutoCriticalSection lock;
    return lock;
}

}  // namespace Detail

// Default styles of a window class, used when Create is given none.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
public:
    static DWORD GetWndStyle(DWORD dwStyle) noexcept { return dwStyle == 0 ? t_dwStyle : dwStyle; }
    static DWORD GetWndExStyle(DWORD dwExStyle) noexcept { return dwExStyle == 0 ? t_dwExStyle : dwExStyle; }
};

// Styles that are always added to those given or to the base traits' own.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0,
          class TWinTraits = CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0>>
class CWinTraitsOR {
public:
    static DWORD GetWndStyle(DWORD dwStyle) noexcept { return dwStyle | t_dwStyle | TWinTraits::GetWndStyle(dwStyle); }
    static DWORD GetWndExStyle(DWORD dwExStyle) noexcept {
        return dwExStyle | t_dwExStyle | TWinTraits::GetWndExStyle(dwExStyle);
    }
};

typedef CWinTraits<0, 0> CNullTraits;
typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0> CControlWinTraits;
typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CFrameWinTraits;

// A window class registered on first use. A class with an original name is a
// superclass: it takes that class's attributes and keeps its procedure for
// the messages the object does not handle.
struct CWndClassInfo {
    WNDCLASSEXW m_wc;
    LPCWSTR m_lpszOrigName;
    WNDPROC pWndProc;
    LPCWSTR m_lpszCursorID;
    BOOL m_bSystemCursor;
    ATOM m_atom;
    WCHAR m_szAutoName[48];

    ATOM Register(WNDPROC* pProc) noexcept {
        CComCritSecLock<CComCriticalSection> lock(Detail::ClassRegistrationLock());
        if (m_atom == 0) {
            HINSTANCE module = _AtlBaseModule.GetModuleInstance();
            if (m_wc.lpszClassName == nullptr) {
                ::wsprintfW(m_szAutoName, L"ATL:%p", static_cast<void*>(this));
                m_wc.lpszClassName = m_szAutoName;
            }
            if (m_lpszOrigName != nullptr) {
                WNDCLASSEXW original = {};
                original.cbSize = sizeof(original);
                if (!::GetClassInfoExW(nullptr, m_lpszOrigName, &original) &&
                    !::GetClassInfoExW(module, m_lpszOrigName, &original))
                    return 0;
                pWndProc = original.lpfnWndProc;
                LPCWSTR name = m_wc.lpszClassName;
                m_wc = original;
                m_wc.lpszClassName = name;
                m_wc.lpfnWndProc = Detail::StartWindowProc;
                m_wc.hInstance = module;
            } else {
                m_wc.hInstance = module;
                if (m_lpszCursorID != nullptr && m_wc.hCursor == nullptr)
                    m_wc.hCursor = ::LoadCursorW(m_bSystemCursor ? nullptr : module, m_lpszCursorID);
            }
            m_atom = ::RegisterClassExW(&m_wc);
        }
        if (m_lpszOrigName != nullptr) *pProc = pWndProc;
        return m_atom;
    }
};

// The initial value of a CWndClassInfo of a new class; frame classes extend it.
#define ATL_WND_CLASS_INFO_(WndClassName, style, bkgnd)                                                \
    { { sizeof(WNDCLASSEXW), static_cast<UINT>(style), ATL::Detail::StartWindowProc, 0, 0, nullptr,    \
        nullptr, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>((bkgnd) + 1)), nullptr,         \
        WndClassName, nullptr },                                                                      \
      nullptr, nullptr, IDC_ARROW, TRUE, 0, L"" }

#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                  \
    static ATL::CWndClassInfo& GetWndClassInfo() {                                        \
        static ATL::CWndClassInfo wc = ATL_WND_CLASS_INFO_(WndClassName, style, bkgnd); \
        return wc;                                                                        \
    }

#define DECLARE_WND_CLASS(WndClassName) \
    DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)                              \
    static ATL::CWndClassInfo& GetWndClassInfo() {                                          \
        static ATL::CWndClassInfo wc = {                                                    \
            { sizeof(WNDCLASSEXW), 0, ATL::Detail::StartWindowProc, 0, 0, nullptr, nullptr, \
              nullptr, nullptr, nullptr, WndClassName, nullptr },                           \
            OrigWndClassName, nullptr, nullptr, TRUE, 0, L"" };                             \
        return wc;                                                                          \
    }

// The root of every message map.
class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID) = 0;
};

// Message maps. Every handler gets bHandled set; one that clears it lets the
// message go on to the next entry and, at the end, to the default procedure.
#define BEGIN_MSG_MAP(theClass)                                                                   \
public:                                                                                           \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, \
                              DWORD dwMsgMapID = 0) {                                             \
        BOOL bHandled = TRUE;                                                                     \
        (void)hWnd; (void)uMsg; (void)wParam; (void)lParam; (void)lResult; (void)bHandled;        \
        switch (dwMsgMapID) {                                                                     \
        case 0:

#define ALT_MSG_MAP(msgMapID) \
    break;                    \
    case msgMapID:

#define END_MSG_MAP() \
    break;            \
    default:          \
        break;        \
        }             \
        return FALSE; \
        }

#define DECLARE_EMPTY_MSG_MAP() \
    BEGIN_MSG_MAP(_)            \
    END_MSG_MAP()

// The body every handler entry shares: the handler is called with bHandled
// set, and the map ends here unless the handler cleared it.
#define ATL_CALL_HANDLER_(call)    \
    {                              \
        bHandled = TRUE;           \
        lResult = call;            \
        if (bHandled) return TRUE; \
    }
#define ATL_MESSAGE_CALL_(func) func(uMsg, wParam, lParam, bHandled)
#define ATL_COMMAND_CALL_(func) func(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam), bHandled)
#define ATL_NOTIFY_CALL_(func) func(static_cast<int>(wParam), reinterpret_cast<LPNMHDR>(lParam), bHandled)
#define ATL_NOTIFY_FROM_(id) (reinterpret_cast<LPNMHDR>(lParam)->idFrom == static_cast<UINT_PTR>(id))
#define ATL_NOTIFY_CODE_IS_(cd) (reinterpret_cast<LPNMHDR>(lParam)->code == static_cast<UINT>(cd))

#define MESSAGE_HANDLER(msg, func) \
    if (uMsg == (msg)) ATL_CALL_HANDLER_(ATL_MESSAGE_CALL_(func))

#define MESSAGE_RANGE_HANDLER(msgFirst, msgLast, func) \
    if (uMsg >= (msgFirst) && uMsg <= (msgLast)) ATL_CALL_HANDLER_(ATL_MESSAGE_CALL_(func))

#define COMMAND_HANDLER(id, code, func)                                           \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id) && HIWORD(wParam) == (code)) \
    ATL_CALL_HANDLER_(ATL_COMMAND_CALL_(func))

#define COMMAND_ID_HANDLER(id, func) \
    if (uMsg == WM_COMMAND && LOWORD(wParam) == (id)) ATL_CALL_HANDLER_(ATL_COMMAND_CALL_(func))

#define COMMAND_CODE_HANDLER(code, func) \
    if (uMsg == WM_COMMAND && HIWORD(wParam) == (code)) ATL_CALL_HANDLER_(ATL_COMMAND_CALL_(func))

#define COMMAND_RANGE_HANDLER(idFirst, idLast, func)                                     \
    if (uMsg == WM_COMMAND && LOWORD(wParam) >= (idFirst) && LOWORD(wParam) <= (idLast)) \
    ATL_CALL_HANDLER_(ATL_COMMAND_CALL_(func))

#define NOTIFY_HANDLER(id, cd, func)                                          \
    if (uMsg == WM_NOTIFY && ATL_NOTIFY_FROM_(id) && ATL_NOTIFY_CODE_IS_(cd)) \
    ATL_CALL_HANDLER_(ATL_NOTIFY_CALL_(func))

#define NOTIFY_ID_HANDLER(id, func) \
    if (uMsg == WM_NOTIFY && ATL_NOTIFY_FROM_(id)) ATL_CALL_HANDLER_(ATL_NOTIFY_CALL_(func))

#define NOTIFY_CODE_HANDLER(cd, func) \
    if (uMsg == WM_NOTIFY && ATL_NOTIFY_CODE_IS_(cd)) ATL_CALL_HANDLER_(ATL_NOTIFY_CALL_(func))

#define REFLECTED_COMMAND_HANDLER(id, code, func)                                  \
    if (uMsg == OCM_COMMAND && LOWORD(wParam) == (id) && HIWORD(wParam) == (code)) \
    ATL_CALL_HANDLER_(ATL_COMMAND_CALL_(func))

#define REFLECTED_COMMAND_CODE_HANDLER(code, func) \
    if (uMsg == OCM_COMMAND && HIWORD(wParam) == (code)) ATL_CALL_HANDLER_(ATL_COMMAND_CALL_(func))

#define REFLECTED_NOTIFY_HANDLER(id, cd, func)                                 \
    if (uMsg == OCM_NOTIFY && ATL_NOTIFY_FROM_(id) && ATL_NOTIFY_CODE_IS_(cd)) \
    ATL_CALL_HANDLER_(ATL_NOTIFY_CALL_(func))

#define REFLECTED_NOTIFY_CODE_HANDLER(cd, func) \
    if (uMsg == OCM_NOTIFY && ATL_NOTIFY_CODE_IS_(cd)) ATL_CALL_HANDLER_(ATL_NOTIFY_CALL_(func))

#define CHAIN_MSG_MAP(theChainClass)                                                          \
    {                                                                                         \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE; \
    }

#define CHAIN_MSG_MAP_MEMBER(theChainMember)                                                  \
    {                                                                                         \
        if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult)) return TRUE; \
    }

#define CHAIN_MSG_MAP_ALT(theChainClass, msgMapID)                                                      \
    {                                                                                                   \
        if (theChainClass::ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) return TRUE; \
    }

#define CHAIN_MSG_MAP_ALT_MEMBER(theChainMember, msgMapID)                                                \
    {                                                                                                     \
        if ((theChainMember).ProcessWindowMessage(hWnd, uMsg, wParam, lParam, lResult, msgMapID)) return TRUE; \
    }

// Sends the notifications of child controls back to the control that sent
// them; the control's answer is this window's answer.
#define REFLECT_NOTIFICATIONS() ATL_CALL_HANDLER_(this->ReflectNotifications(uMsg, wParam, lParam, bHandled))

// Passes the notifications of child controls on to this window's parent.
#define FORWARD_NOTIFICATIONS() ATL_CALL_HANDLER_(this->ForwardNotifications(uMsg, wParam, lParam, bHandled))

// In a control's map: reflected messages nobody took get the default answer
// of the original message.
#define DEFAULT_REFLECTION_HANDLER()                                                  \
    if (this->DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult)) return TRUE;

// What every window and dialog object shares: the message being handled and
// the reflection of child notifications.
template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap {
public:
    enum { WINSTATE_DESTROYED = 0x00000001 };

    CWindowImplRoot() noexcept : m_pCurrentMsg(nullptr), m_dwState(0) {}
    virtual ~CWindowImplRoot() {}

    const MSG* GetCurrentMessage() const noexcept { return m_pCurrentMsg; }

    LRESULT ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) noexcept {
        HWND hWndChild = nullptr;
        switch (uMsg) {
        case WM_COMMAND:
            hWndChild = reinterpret_cast<HWND>(lParam);
            break;
        case WM_NOTIFY:
            hWndChild = reinterpret_cast<LPNMHDR>(lParam)->hwndFrom;
            break;
        case WM_PARENTNOTIFY:
            if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
                hWndChild = reinterpret_cast<HWND>(lParam);
            else
                hWndChild = this->GetDlgItem(HIWORD(wParam));
            break;
        case WM_DRAWITEM:
            if (wParam != 0) hWndChild = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_MEASUREITEM:
            if (wParam != 0) hWndChild = this->GetDlgItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID);
            break;
        case WM_COMPAREITEM:
            if (wParam != 0) hWndChild = reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_DELETEITEM:
            if (wParam != 0) hWndChild = reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem;
            break;
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            hWndChild = reinterpret_cast<HWND>(lParam);
            break;
        default:
            break;
        }
        if (hWndChild == nullptr) {
            bHandled = FALSE;
            return 1;
        }
        return Detail::SendReflected(hWndChild, uMsg, wParam, lParam, bHandled);
    }

    LRESULT ForwardNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled) noexcept {
        switch (uMsg) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_PARENTNOTIFY:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_COMPAREITEM:
        case WM_DELETEITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return ::SendMessageW(this->GetParent(), uMsg, wParam, lParam);
        default:
            bHandled = FALSE;
            return 0;
        }
    }

    static BOOL DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) noexcept {
        if (!Detail::IsReflectedMessage(uMsg)) return FALSE;
        lResult = ::DefWindowProcW(hWnd, uMsg - OCM__BASE, wParam, lParam);
        return TRUE;
    }

protected:
    // Runs the map for one message with the current message kept for nested calls.
    BOOL DispatchToMap(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, const MSG*& pOldMsg) {
        MSG msg = { this->m_hWnd, uMsg, wParam, lParam, 0, { 0, 0 } };
        pOldMsg = m_pCurrentMsg;
        m_pCurrentMsg = &msg;
        BOOL handled = ProcessWindowMessage(this->m_hWnd, uMsg, wParam, lParam, lResult, 0);
        m_pCurrentMsg = pOldMsg;
        if (handled) Detail::NoteHandled(uMsg);
        return handled;
    }

    // A window destroyed from inside one of its handlers ends when the
    // outermost message returns: then the object lets go of the handle,
    // given back in hWndEnded for the final call.
    bool DetachIfEnded(const MSG* pOldMsg, HWND& hWndEnded) noexcept {
        if (!(m_dwState & WINSTATE_DESTROYED) || pOldMsg != nullptr) return false;
        hWndEnded = this->m_hWnd;
        this->m_hWnd = nullptr;
        m_dwState &= ~WINSTATE_DESTROYED;
        return true;
    }

    const MSG* m_pCurrentMsg;
    DWORD m_dwState;
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase> {
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcW;

    CWindowImplBaseT() = default;
    CWindowImplBaseT(const CWindowImplBaseT&) = delete;
    CWindowImplBaseT& operator=(const CWindowImplBaseT&) = delete;
    // An object that goes before its window leaves the window its previous
    // procedure, so that later messages do not run into a freed object.
    ~CWindowImplBaseT() {
        if (this->m_hWnd != nullptr && ::IsWindow(this->m_hWnd) && m_thunk.IsInstalledIn(this->m_hWnd, GWLP_WNDPROC))
            ::SetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
    }

    static DWORD GetWndStyle(DWORD dwStyle) noexcept { return TWinTraits::GetWndStyle(dwStyle); }
    static DWORD GetWndExStyle(DWORD dwExStyle) noexcept { return TWinTraits::GetWndExStyle(dwExStyle); }

    virtual WNDPROC GetWindowProc() { return WindowProc; }
    // Called after WM_NCDESTROY, once the object no longer has a window; may delete the object.
    virtual void OnFinalMessage(HWND hWnd) {}

    HWND Create(HWND hWndParent, _U_RECT rect, LPCWSTR szWindowName, DWORD dwStyle, DWORD dwExStyle,
                _U_MENUorID MenuOrID, ATOM atom, LPVOID lpCreateParam = nullptr) noexcept {
        if (atom == 0) return nullptr;
        if (rect.m_lpRect == nullptr) rect.m_lpRect = &TBase::rcDefault;
        Detail::BeginCreation(this, &BindCreated);
        HWND hWnd = ::CreateWindowExW(dwExStyle, MAKEINTATOM(atom), szWindowName, dwStyle, rect.m_lpRect->left,
                                      rect.m_lpRect->top, rect.m_lpRect->right - rect.m_lpRect->left,
                                      rect.m_lpRect->bottom - rect.m_lpRect->top, hWndParent, MenuOrID.m_hMenu,
                                      _AtlBaseModule.GetModuleInstance(), lpCreateParam);
        Detail::EndCreation();
        return hWnd;
    }

    // Takes over an existing window; the messages its map leaves go on to the
    // window's previous procedure.
    BOOL SubclassWindow(HWND hWnd) noexcept {
        if (this->m_hWnd != nullptr || !::IsWindow(hWnd) || !m_thunk.Init(reinterpret_cast<void*>(GetWindowProc()), this))
            return FALSE;
        WNDPROC previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_thunk.GetWNDPROC())));
        if (previous == nullptr) return FALSE;
        m_pfnSuperWindowProc = previous;
        this->m_hWnd = hWnd;
        return TRUE;
    }

    // Gives the window its previous procedure back, unless someone subclassed it after us.
    HWND UnsubclassWindow(BOOL bForce = FALSE) noexcept {
        WNDPROC ours = m_thunk.GetWNDPROC();
        WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC));
        if (current != ours && !bForce) return nullptr;
        ::SetWindowLongPtrW(this->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        m_pfnSuperWindowProc = ::DefWindowProcW;
        return this->Detach();
    }

    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) noexcept {
        return ::CallWindowProcW(m_pfnSuperWindowProc, this->m_hWnd, uMsg, wParam, lParam);
    }
    LRESULT DefWindowProc() noexcept {
        const MSG* msg = this->m_pCurrentMsg;
        return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
    }

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        // The thunk put the object where the handle was.
        auto* pThis = reinterpret_cast<CWindowImplBaseT*>(hWnd);
        LRESULT lResult = 0;
        const MSG* pOldMsg = nullptr;
        BOOL handled = pThis->DispatchToMap(uMsg, wParam, lParam, lResult, pOldMsg);
        if (uMsg == WM_NCDESTROY) {
            if (!handled) lResult = pThis->DefWindowProc(uMsg, wParam, lParam);
            pThis->m_dwState |= CWindowImplRoot<TBase>::WINSTATE_DESTROYED;
        } else if (!handled) {
            lResult = pThis->DefWindowProc(uMsg, wParam, lParam);
        }
        HWND hWndThis = nullptr;
        if (pThis->DetachIfEnded(pOldMsg, hWndThis)) {
            pThis->m_pfnSuperWindowProc = ::DefWindowProcW;
            pThis->OnFinalMessage(hWndThis);
        }
        return lResult;
    }

private:
    static LONG_PTR BindCreated(void* object, HWND hWnd) {
        auto* pThis = static_cast<CWindowImplBaseT*>(object);
        pThis->m_hWnd = hWnd;
        return pThis->m_thunk.Install(hWnd, GWLP_WNDPROC, reinterpret_cast<void*>(pThis->GetWindowProc()), pThis);
    }

    Detail::CWndProcThunk m_thunk;
};

typedef CWindowImplBaseT<CWindow> CWindowImplBase;

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    DECLARE_WND_CLASS(nullptr)

    HWND Create(HWND hWndParent, _U_RECT rect = nullptr, LPCWSTR szWindowName = nullptr, DWORD dwStyle = 0,
                DWORD dwExStyle = 0, _U_MENUorID MenuOrID = 0U, LPVOID lpCreateParam = nullptr) {
        // A class over a control wrapper is a superclass of that control's class.
        CWndClassInfo& info = T::GetWndClassInfo();
        if (info.m_lpszOrigName == nullptr) info.m_lpszOrigName = TBase::GetWndClassName();
        ATOM atom = info.Register(&this->m_pfnSuperWindowProc);
        dwStyle = T::GetWndStyle(dwStyle);
        dwExStyle = T::GetWndExStyle(dwExStyle);
        return CWindowImplBaseT<TBase, TWinTraits>::Create(hWndParent, rect, szWindowName, dwStyle, dwExStyle,
                                                          MenuOrID, atom, lpCreateParam);
    }
};

// Dialog objects: the dialog procedure's results follow the dialog rules (the
// answers of WM_INITDIALOG, the colour and the item messages are returned
// directly, every other one through DWLP_MSGRESULT).
template <class TBase = CWindow>
class CDialogImplBaseT : public CWindowImplRoot<TBase> {
public:
    CDialogImplBaseT() = default;
    CDialogImplBaseT(const CDialogImplBaseT&) = delete;
    CDialogImplBaseT& operator=(const CDialogImplBaseT&) = delete;
    // As for windows: a dialog that outlives its object gets the default handling only.
    ~CDialogImplBaseT() {
        if (this->m_hWnd != nullptr && ::IsWindow(this->m_hWnd) && m_thunk.IsInstalledIn(this->m_hWnd, DWLP_DLGPROC))
            ::SetWindowLongPtrW(this->m_hWnd, DWLP_DLGPROC, 0);
    }

    virtual DLGPROC GetDialogProc() { return DialogProc; }
    virtual void OnFinalMessage(HWND hWnd) {}

    BOOL MapDialogRect(LPRECT lpRect) noexcept { return ::MapDialogRect(this->m_hWnd, lpRect); }

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
        auto* pThis = reinterpret_cast<CDialogImplBaseT*>(hWnd);
        LRESULT lResult = 0;
        const MSG* pOldMsg = nullptr;
        BOOL handled = pThis->DispatchToMap(uMsg, wParam, lParam, lResult, pOldMsg);
        INT_PTR answer = handled;
        if (uMsg == WM_NCDESTROY) {
            pThis->m_dwState |= CWindowImplRoot<TBase>::WINSTATE_DESTROYED;
        } else if (handled) {
            switch (uMsg) {
            case WM_COMPAREITEM:
            case WM_VKEYTOITEM:
            case WM_CHARTOITEM:
            case WM_INITDIALOG:
            case WM_QUERYDRAGICON:
            case WM_CTLCOLORMSGBOX:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC:
                answer = lResult;
                break;
            default:
                if (pThis->m_hWnd != nullptr && ::IsWindow(pThis->m_hWnd))
                    ::SetWindowLongPtrW(pThis->m_hWnd, DWLP_MSGRESULT, lResult);
                break;
            }
        }
        HWND hWndThis = nullptr;
        if (pThis->DetachIfEnded(pOldMsg, hWndThis)) pThis->OnFinalMessage(hWndThis);
        return answer;
    }

protected:
    static LONG_PTR BindCreated(void* object, HWND hWnd) {
        auto* pThis = static_cast<CDialogImplBaseT*>(object);
        pThis->m_hWnd = hWnd;
        return pThis->m_thunk.Install(hWnd, DWLP_DLGPROC, reinterpret_cast<void*>(pThis->GetDialogProc()), pThis);
    }

    Detail::CWndProcThunk m_thunk;
};

typedef CDialogImplBaseT<CWindow> CDialogImplBase;

// T names its dialog template with an enum value IDD.
template <class T, class TBase = CWindow>
class CDialogImpl : public CDialogImplBaseT<TBase> {
public:
    // Runs the dialog modally; the owner defaults to this thread's active window.
    INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow(), LPARAM dwInitParam = 0) {
        m_bModal = true;
        Detail::BeginCreation(this, &CDialogImplBaseT<TBase>::BindCreated);
        INT_PTR result = ::DialogBoxParamW(_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(T::IDD),
                                           hWndParent, Detail::StartDialogProc, dwInitParam);
        Detail::EndCreation();
        return result;
    }

    // Creates the dialog modeless, for instance as a child of hWndParent.
    HWND Create(HWND hWndParent, LPARAM dwInitParam = 0) {
        m_bModal = false;
        Detail::BeginCreation(this, &CDialogImplBaseT<TBase>::BindCreated);
        HWND hWnd = ::CreateDialogParamW(_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(T::IDD),
                                         hWndParent, Detail::StartDialogProc, dwInitParam);
        Detail::EndCreation();
        return hWnd;
    }
    HWND Create(HWND hWndParent, RECT& rect, LPARAM dwInitParam = 0) {
        HWND hWnd = Create(hWndParent, dwInitParam);
        if (hWnd != nullptr)
            ::SetWindowPos(hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
        return hWnd;
    }

    // Ends a modal dialog with the code DoModal returns; a modeless one is destroyed.
    BOOL EndDialog(int nRetCode) {
        if (m_bModal) return ::EndDialog(this->m_hWnd, nRetCode);
        return ::DestroyWindow(this->m_hWnd);
    }

private:
    bool m_bModal = false;
};

}  // namespace ATL
