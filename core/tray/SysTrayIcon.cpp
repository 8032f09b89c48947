/*
 * Turns attachment states into a visible icon and a live plugin object, and user input into menu
 * commands or the history window. SetAttachState is the one place that adds or removes both.
 * Attach attempts run through the callback, at once or on the timer, and their result touches only
 * the timer. Exit and WM_CLOSE merely post WM_QUIT, so the window lives until the destructor runs
 * after the message loop.
 */
#include "tray/SysTrayIcon.h"

#include "plugin/ConvologCore.h"
#include "settings/FirstTimeRun.h"
#include "tray/RecentContacts.h"
#include "util/MessageBoxes.h"

#include "SkypeApi.h"
#include "resource.h"

namespace {

// Registering the same string gives the same id in every process of the session, so the broadcast
// matches here.
const UINT g_openWindowMessage = RegisterWindowMessageW(L"ConvologOpenWindow");

const wchar_t kFirstRunBalloon[] = L"Convolog is started.\nFind Convolog icon in system tray to open the application.";

// Copies text into a fixed field, cut so that its terminating zero fits.
template <size_t Size>
void CopyCut(wchar_t (&field)[Size], const std::wstring& text)
{
    // One place is kept for the zero: a 200-character tip in the 128-character szTip is cut to
    // 127.
    const size_t length = std::min(text.size(), Size - 1);
    text.copy(field, length);
    field[length] = L'\0';
}

}  // namespace

UINT OpenWindowMessage()
{
    return g_openWindowMessage;
}

// The menu starts out empty but never null, so OnCommand can use it before ShowMenu has run.
SysTrayIcon::SysTrayIcon(HistoryBrowserMakers makers)
    : m_menu(std::make_unique<PopupMenuTemplate>()), m_plugin(ReloadRecentContacts, std::move(makers))
{
    RECT nowhere = {0, 0, 0, 0};
    // OnCreate runs inside this call, before the icon and m_nid are filled in.
    Create(nullptr, nowhere, L"ConvologTrayWindow");
    m_iconAttached = static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                                   MAKEINTRESOURCEW(IDI_CONVOLOG), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    m_nid.cbSize = kNotifyIconDataSize;
    m_nid.hWnd = m_hWnd;
    m_nid.uID = kTrayIconId;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_INFO;
    m_nid.uCallbackMessage = UM_TRAY_NOTIFY;
}

SysTrayIcon::~SysTrayIcon()
{
    // The icon is identified by window and id, so it is removed while the window still exists.
    Shell_NotifyIconW(NIM_DELETE, &m_nid);
    if (IsWindow())
        DestroyWindow();
    // Loaded without LR_SHARED, so this object owns the icon.
    if (m_iconAttached)
        DestroyIcon(m_iconAttached);
}

void SysTrayIcon::SetAttachState(const std::wstring& name, int state)
{
    m_attachState = state == TrayAttached ? TrayAttached : TrayNotAttached;
    CopyCut(m_nid.szTip, L"Convolog(" + name + L")");
    m_userName = name;
    if (m_attachState == TrayNotAttached) {
        ClearRecentContacts();
        Shell_NotifyIconW(NIM_DELETE, &m_nid);
        m_plugin.Delete();
        return;
    }
    // The plugin object may stay inert; the icon shows all the same.
    m_plugin.Create();
    m_nid.hIcon = m_iconAttached;
    if (IsFirstTimeRun(false)) {
        CopyCut(m_nid.szInfo, kFirstRunBalloon);
        m_nid.dwInfoFlags = NIIF_INFO;
    } else {
        // m_nid is kept between calls: an earlier balloon text left here would show again with the
        // next NIM_ADD.
        m_nid.szInfo[0] = L'\0';
        m_nid.dwInfoFlags = 0;
    }
    Shell_NotifyIconW(NIM_ADD, &m_nid);
}

// Anything but attached starts the timer, a refusal too: the next refusal stops it.
void SysTrayIcon::AttemptAttach()
{
    if (m_attachCallback && m_attachCallback() != skypeAttachSuccess)
        SetTimer(kAttachTimer, kAttachIntervalMs);
}

LRESULT SysTrayIcon::OnCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    m_menu->OnCommand(wParam);
    return 1;
}

LRESULT SysTrayIcon::OnTrayNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    return OnTrayNotify(lParam);
}

LRESULT SysTrayIcon::OnTrayNotify(LPARAM mouseMessage)
{
    if (mouseMessage == WM_LBUTTONDOWN)
        OnOpen();
    else if (mouseMessage == WM_RBUTTONDOWN)
        ShowMenu();
    return 0;
}

void SysTrayIcon::ShowMenu()
{
    POINT cursor = {};
    GetCursorPos(&cursor);
    // A new menu for each click starts without old bindings; it stays in the member so that
    // OnCommand can still find the chosen command's binding.
    m_menu = std::make_unique<PopupMenuTemplate>();
    m_menu->BindCommand(ID_TRAY_EXIT, [] { PostQuitMessage(0); });
    m_menu->BindCommand(ID_TRAY_OPEN, [this] { OnOpen(); });
    m_menu->Show(m_userName, m_hWnd, cursor);
}

LRESULT SysTrayIcon::OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    GetSystemSettings(m_hWnd);
    // Lets WM_CREATE go on to the chained context menu map and the default handling.
    handled = FALSE;
    return 0;
}

// The result of an attempt only decides about the timer: the state changes
// only through Skype's reports.
LRESULT SysTrayIcon::OnTimer(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    // A pending authorisation (status 1) or a failed call (-1) keeps the timer running for another
    // try two seconds later.
    if (m_attachCallback && EndsAttachAttempts(m_attachCallback()))
        KillTimer(kAttachTimer);
    return 1;
}

LRESULT SysTrayIcon::OnClose(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    PostQuitMessage(0);
    return 1;
}

LRESULT SysTrayIcon::OnOpenWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled)
{
    if (m_attachState == TrayNotAttached)
        ShowLogonMessage();
    else
        OnOpen();
    return 1;
}

void SysTrayIcon::OnOpen()
{
    if (m_attachState == TrayNotAttached)
        ShowMessageBox(m_hWnd, L"Skype is not attached", L"", MB_OK);
    else
        OpenHistoryWindow({});
}

void ShowLogonMessage()
{
    ShowMessageBox(nullptr, L"Please, logon to Skype in order to start using the Convolog.", L"Convolog",
                   MB_OK | MB_ICONINFORMATION);
}
