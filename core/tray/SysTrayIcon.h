// The standalone mode's notification-area shell: a hidden top-level window
// (top-level, so that the launcher's "ConvologOpenWindow" broadcast reaches
// it) that owns the icon and its popup menu, makes the attach attempts on
// its timer, and has the plugin object made and deleted as Skype's
// attachment reports come.
#pragma once

#include "tray/CoolContextMenu.h"
#include "tray/PluginObjectOwner.h"
#include "tray/PopupMenuTemplate.h"
#include "tray/TrayAttachState.h"

#include "atlwin.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

inline constexpr UINT UM_TRAY_NOTIFY = WM_USER + 1;
inline constexpr UINT_PTR kAttachTimer = 1;
inline constexpr UINT kAttachIntervalMs = 2000;
inline constexpr UINT kTrayIconId = 212;

// The record size of the notification icon's layout that ends after
// dwInfoFlags (the balloon's fields), as this platform lays it out.
inline constexpr DWORD kNotifyIconDataSize = NOTIFYICONDATAW_V2_SIZE;

// The id of the registered message "ConvologOpenWindow".
UINT OpenWindowMessage();

using TrayShellWinTraits = ATL::CWinTraits<WS_OVERLAPPEDWINDOW, 0>;

class SysTrayIcon : public ATL::CWindowImpl<SysTrayIcon, ATL::CWindow, TrayShellWinTraits>,
                    public CCoolContextMenu<SysTrayIcon> {
public:
    DECLARE_WND_CLASS(nullptr)

    // The attempt: Skype's attachment status after the attach call, -1 when
    // the call failed.
    using AttachCallback = int (*)();

    // Each plugin object the shell has made gets makers.
    explicit SysTrayIcon(HistoryBrowserMakers makers);
    ~SysTrayIcon() override;

    BEGIN_MSG_MAP(SysTrayIcon)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        MESSAGE_HANDLER(UM_TRAY_NOTIFY, OnTrayNotifyMessage)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        if (uMsg == OpenWindowMessage())
            ATL_CALL_HANDLER_(OnOpenWindowMessage(uMsg, wParam, lParam, bHandled))
        CHAIN_MSG_MAP(CCoolContextMenu<SysTrayIcon>)
    END_MSG_MAP()

    // TrayAttached: the plugin object exists and the icon shows the name.
    // TrayNotAttached, or any other value: neither, and the recent contacts
    // are forgotten.
    void SetAttachState(const std::wstring& name, int state);
    // One attempt at once; the timer goes on until an attempt's status ends
    // the attempts (EndsAttachAttempts).
    void AttemptAttach();
    LRESULT OnTrayNotify(LPARAM mouseMessage);
    void OnOpen();

    void setAttachCallback(AttachCallback callback) { m_attachCallback = callback; }
    TrayAttachState attachState() const { return m_attachState; }
    const NOTIFYICONDATAW& notifyIcon() const { return m_nid; }
    PopupMenuTemplate* menu() const { return m_menu.get(); }

private:
    LRESULT OnCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTrayNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnTimer(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnClose(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnOpenWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    void ShowMenu();

    NOTIFYICONDATAW m_nid = {};
    HICON m_iconAttached = nullptr;
    std::unique_ptr<PopupMenuTemplate> m_menu;
    std::wstring m_userName;
    TrayAttachState m_attachState = TrayNotAttached;
    AttachCallback m_attachCallback = nullptr;
    // The contacts menu follows every store the plugin object loads.
    PluginObjectOwner m_plugin;
};

// The box a second start of the launcher gets while Skype is not attached.
void ShowLogonMessage();
