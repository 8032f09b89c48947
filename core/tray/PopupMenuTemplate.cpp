/*
 * Builds the icon's popup from the menu resource, tracks it, and later turns the chosen id into an
 * action. Build fills m_contactItems while it hands out contact ids; OnCommand reads that map and
 * the bound commands when the choice arrives. The object therefore has to outlive the menu handle,
 * which Show destroys on return.
 */
#include "tray/PopupMenuTemplate.h"

#include "plugin/ConvologCore.h"
#include "tray/RecentContacts.h"

#include "util/ContextMenu.h"

#include "TrayResources.h"
#include "atluser.h"
#include "atlwin.h"

namespace {

const wchar_t* const kBucketTexts[] = {L"Today", L"Yesterday", L"Less than 1 week ago", L"Older than 1 week",
                                       L"Older than 1 month"};

// Searches this one level only. GetMenuItemID gives -1 for an item that opens a submenu, so such
// items are not found by their id.
int PositionOf(HMENU menu, UINT id)
{
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position)
        if (GetMenuItemID(menu, position) == id)
            return position;
    return -1;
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
    WTL::CMenu loaded;
    HMENU menu = loaded.LoadMenu(IDR_TRAY_MENU) ? loaded.GetSubMenu(0) : nullptr;
    if (!menu)
        return nullptr;
    if (!name.empty()) {
        ReloadRecentContacts();
        // Both inserts go to position 0, the separator first, so the name ends up above it.
        InsertMenuW(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING | MF_DISABLED, ID_TRAY_USER_NAME, name.c_str());
        SetMenuDefaultItem(menu, ID_TRAY_USER_NAME, FALSE);
        BuildRecentMenu(menu, name);
    }
    // Hands over the whole loaded menu, not the popup: the caller takes submenu 0 for tracking and
    // destroys the parent, which takes the submenus with it.
    return loaded.Detach();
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
        // Attached before it is filled, so the parent menu already owns it if the ids run out
        // below. Bucket numbers start at 1, the texts and ids at offset 0.
        InsertSubmenuItem(kBucketTexts[bucket - 1], recent, popup, position++, ID_TRAY_FIRST_BUCKET + bucket - 1);
        for (const UserInfo& user : users) {
            // The signed-in user is not one of the contacts.
            if (user.displayName == name)
                continue;
            // The map's size serves as the counter across all buckets: the first contact gets
            // 4096, the third 4098.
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
    WTL::CMenu loaded(Build(name));
    if (loaded.IsNull())
        return;
    // Without the foreground, the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(owner);
    if (TrackPopupMenuAt(loaded.GetSubMenu(0), point, owner))
        PostMessageW(owner, WM_NULL, 0, 0);
}

void PopupMenuTemplate::OnCommand(WPARAM wParam)
{
    const int id = LOWORD(wParam);
    // Fixed ids and contact ids do not overlap, so at most one of the two lookups acts; an unknown
    // id does nothing.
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
