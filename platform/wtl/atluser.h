// Menus: CMenu owns its menu (destroys it), CMenuHandle only names one.
#pragma once

#include <windows.h>

#include <atlcore.h>

namespace WTL {

// Wraps a menu handle, with the template flag deciding whether the destructor destroys the menu.
// Creating and loading go through Attach, which in an owner destroys the menu held before, and the
// item methods forward to Win32 with the stored handle. An owner must Detach a menu that something
// else will destroy, such as one set on a window or inserted as a submenu.
template <bool t_bManaged>
class CMenuT {
public:
    HMENU m_hMenu;

    CMenuT(HMENU hMenu = nullptr) : m_hMenu(hMenu) {}
    ~CMenuT() { if (t_bManaged && m_hMenu != nullptr) DestroyMenu(); }
    CMenuT(const CMenuT& other) : m_hMenu(other.m_hMenu) { static_assert(!t_bManaged, "owners are not copied"); }
    CMenuT& operator=(const CMenuT&) = delete;
    // Replaces the menu by way of Attach, so an owner destroys the old one.
    CMenuT& operator=(HMENU hMenu) { Attach(hMenu); return *this; }
    operator HMENU() const { return m_hMenu; }
    bool IsNull() const { return m_hMenu == nullptr; }

    void Attach(HMENU hMenu) {
        // Attaching the same handle again must not destroy it. Destroying a menu takes its
        // submenus with it.
        if (t_bManaged && m_hMenu != nullptr && m_hMenu != hMenu) ::DestroyMenu(m_hMenu);
        m_hMenu = hMenu;
    }
    // The caller becomes responsible for the menu and this wrapper is left empty.
    HMENU Detach() { HMENU h = m_hMenu; m_hMenu = nullptr; return h; }

    BOOL CreateMenu() { Attach(::CreateMenu()); return m_hMenu != nullptr; }
    BOOL CreatePopupMenu() { Attach(::CreatePopupMenu()); return m_hMenu != nullptr; }
    BOOL LoadMenu(UINT nID) {
        // If loading fails, null is attached: an owner's former menu is destroyed and the result
        // is FALSE.
        Attach(::LoadMenuW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(nID)));
        return m_hMenu != nullptr;
    }
    // An explicit call destroys the menu even through CMenuHandle, because t_bManaged is not
    // tested here.
    BOOL DestroyMenu() {
        if (m_hMenu == nullptr) return FALSE;
        BOOL ok = ::DestroyMenu(m_hMenu);
        // Cleared so that an owner's destructor does not destroy it a second time.
        m_hMenu = nullptr;
        return ok;
    }

    // The submenu still belongs to this menu, so hold it in a CMenuHandle, not a CMenu. Null if
    // the item opens none.
    HMENU GetSubMenu(int nPos) const { return ::GetSubMenu(m_hMenu, nPos); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    // Returns -1 as a UINT for an item that opens a submenu.
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    // nFlags says whether nIDItem is a command or a position. Returns the characters copied
    // without the terminator.
    int GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const {
        return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
    }
    // Returns -1 as a UINT if the item does not exist.
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr) {
        return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr) {
        return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    // The caller must set lpmii's cbSize and fMask; the same holds for the two item info methods
    // below.
    BOOL InsertMenuItem(UINT uItem, BOOL bByPosition, LPCMENUITEMINFOW lpmii) {
        return ::InsertMenuItemW(m_hMenu, uItem, bByPosition, lpmii);
    }
    BOOL GetMenuItemInfo(UINT uItem, BOOL bByPosition, LPMENUITEMINFOW lpmii) const {
        return ::GetMenuItemInfoW(m_hMenu, uItem, bByPosition, lpmii);
    }
    BOOL SetMenuItemInfo(UINT uItem, BOOL bByPosition, LPCMENUITEMINFOW lpmii) {
        return ::SetMenuItemInfoW(m_hMenu, uItem, bByPosition, lpmii);
    }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr) {
        return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
    }
    // Also destroys a submenu the item opens, so handles to it become invalid.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    // Detaches a submenu without destroying it; whoever holds its handle must then destroy it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    DWORD CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    // The default of -1 leaves the menu without a default item.
    BOOL SetMenuDefaultItem(UINT uItem = static_cast<UINT>(-1), BOOL bByPos = FALSE) {
        return ::SetMenuDefaultItem(m_hMenu, uItem, bByPos);
    }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, HWND hWnd, LPCRECT lpRect = nullptr) {
        // With TPM_RETURNCMD in nFlags the result is the chosen command, or 0 if none, not just
        // success or failure.
        return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, hWnd, lpRect);
    }
    BOOL TrackPopupMenuEx(UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm = nullptr) {
        return ::TrackPopupMenuEx(m_hMenu, uFlags, x, y, hWnd, lptpm);
    }
};
typedef CMenuT<false> CMenuHandle;
typedef CMenuT<true> CMenu;

}  // namespace WTL
