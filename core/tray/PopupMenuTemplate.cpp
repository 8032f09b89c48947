#include "tray/PopupMenuTemplate.h"

#include "plugin/ConvologCore.h"
#include "tray/RecentContacts.h"

#include "TrayResources.h"
#include "atlwin.h"

namespace {

const wchar_t* const kBucketTexts[] = {L"Today", L"Yesterday", L"Less than 1 week ago", L"Older than 1 week",
                                       L"Older than 1 month"};

int PositionOf(HMENU menu, UINT id)
{
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position)
        if (GetMenuItemID(menu, position) == id)
            return position;
    return -1;
}

// The popup menu's position: the point, moved into the nearest monitor's work
// area when it lies on no monitor.
POINT PointOnAMonitor(POINT point)
{
    if (MonitorFromPoint(point, MONITOR_DEFAULTTONULL))
        return point;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
    point.x = std::max(info.rcWork.left, std::min(point.x, info.rcWork.right - 1));
    point.y = std::max(info.rcWork.top, std::min(point.y, info.rcWork.bottom - 1));
    return point;
}

}  // namespace

void InsertSubmenuItem(const std::wstring& text, HMENU menu, HMENU submenu, UINT position, UINT id)
{
    MENUITEMINFOW item = {};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_TYPE;
    item.fType = MFT_STRING;
    item.wID = id;
    item.hSubMenu = submenu;
    item.dwTypeData = const_cast<wchar_t*>(text.c_str());
    InsertMenuItemW(menu, position, TRUE, &item);
}

HMENU PopupMenuTemplate::Build(const std::wstring& name)
{
    m_contactItems.clear();
    HMENU loaded = LoadMenuW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(IDR_TRAY_MENU));
    HMENU menu = loaded ? GetSubMenu(loaded, 0) : nullptr;
    if (!menu) {
        if (loaded)
            DestroyMenu(loaded);
        return nullptr;
    }
    if (!name.empty()) {
        ReloadRecentContacts();
        InsertMenuW(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING | MF_DISABLED, ID_TRAY_USER_NAME, name.c_str());
        SetMenuDefaultItem(menu, ID_TRAY_USER_NAME, FALSE);
        BuildRecentMenu(menu, name);
    }
    return loaded;
}

void PopupMenuTemplate::BuildRecentMenu(HMENU menu, const std::wstring& name)
{
    const RecentBuckets buckets = CopyRecentContacts();
    if (buckets.empty())
        return;
    HMENU recent = CreatePopupMenu();
    const int open = PositionOf(menu, ID_TRAY_OPEN);
    InsertSubmenuItem(L"Recent", menu, recent, open < 0 ? 0 : open + 1, ID_TRAY_RECENT);
    UINT position = 0;
    for (const auto& [bucket, users] : buckets) {
        HMENU popup = CreatePopupMenu();
        InsertSubmenuItem(kBucketTexts[bucket - 1], recent, popup, position++, ID_TRAY_FIRST_BUCKET + bucket - 1);
        for (const UserInfo& user : users) {
            // The signed-in user is not one of the contacts.
            if (user.displayName == name)
                continue;
            const int id = kFirstContactCommand + static_cast<int>(m_contactItems.size());
            if (id > kLastContactCommand)
                return;
            AppendMenuW(popup, MF_STRING, id, user.displayName.c_str());
            m_contactItems[id] = user.name;
        }
    }
}

void PopupMenuTemplate::Show(const std::wstring& name, HWND owner, POINT point)
{
    HMENU loaded = Build(name);
    if (!loaded)
        return;
    const POINT at = PointOnAMonitor(point);
    SetForegroundWindow(owner);
    if (TrackPopupMenu(GetSubMenu(loaded, 0), TPM_LEFTBUTTON, at.x, at.y, 0, owner, nullptr))
        PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(loaded);
}

void PopupMenuTemplate::OnCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    auto command = m_commands.find(id);
    if (command != m_commands.end())
        command->second();
    const std::wstring contact = ContactOfCommand(id);
    if (!contact.empty())
        OnContactItem(contact);
}

std::wstring PopupMenuTemplate::ContactOfCommand(int id) const
{
    auto found = m_contactItems.find(id);
    return found == m_contactItems.end() ? std::wstring() : found->second;
}

void PopupMenuTemplate::OnContactItem(const std::wstring& handle)
{
    OpenHistoryWindow({handle});
}
