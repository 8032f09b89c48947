// Owner-drawn popup menus for the notification-area shell: each item of a
// popup that opens is drawn by the shell, with an icon column, the system
// colours made lighter or darker, and the default item in bold; the items get
// their texts back when the menu closes. The drawing lives in CoolMenuSupport;
// CCoolContextMenu<T> adds the message map of the window class T.
#pragma once

#include "atlwin.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

// What an owner-drawn item carries as its item data.
struct MenuItemData {
    std::wstring text;  // at most 99 characters
    UINT type = 0;      // with MFT_OWNERDRAW
    UINT state = 0;
    int image = -1;     // in the image list; -1 for none
};

// The image of an item of the notification menu: "Recent" and its five buckets have one.
int MenuImageOfItem(UINT id);

class CoolMenuSupport {
public:
    CoolMenuSupport();
    virtual ~CoolMenuSupport();
    CoolMenuSupport(const CoolMenuSupport&) = delete;
    CoolMenuSupport& operator=(const CoolMenuSupport&) = delete;

    // The menu font and the extra width of items, measured in the window's DC.
    void GetSystemSettings(HWND window);
    // Makes every item of the popup owner-drawn and remembers the popup.
    void OnInitMenuPopup(HMENU menu);
    // When the menu has closed (0xFFFF and no menu), the items get their texts back.
    virtual void OnMenuSelect(WPARAM wParam, LPARAM lParam);
    void DrawItem(const DRAWITEMSTRUCT& item);
    void MeasureItem(MEASUREITEMSTRUCT& item);
    void RestoreMenuItems();

    size_t trackedMenuCount() const { return m_trackedMenus.size(); }
    HIMAGELIST images() const { return m_images; }

protected:
    SIZE m_bitmapSize = {16, 15};
    SIZE m_buttonSize = {22, 21};
    HFONT m_menuFont = nullptr;
    int m_extraSpacing = 0;
    std::vector<HMENU> m_trackedMenus;
    HIMAGELIST m_images = nullptr;
    // The records the tracked menus' items point to, until the menu closes.
    std::vector<std::unique_ptr<MenuItemData>> m_itemData;

private:
    void DrawBackground(HDC dc, const RECT& rect, bool selected) const;
    void DrawLabel(HDC dc, const RECT& rect, const MenuItemData& data, bool grayed, bool bold) const;
    void DrawImage(HDC dc, const RECT& rect, int image, bool selected, bool grayed) const;
};

template <class T>
class CCoolContextMenu : public CoolMenuSupport {
public:
    BEGIN_MSG_MAP(CCoolContextMenu)
        MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
        MESSAGE_HANDLER(WM_MENUSELECT, OnMenuSelectMessage)
        MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItemMessage)
        MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasureItemMessage)
    END_MSG_MAP()

private:
    LRESULT OnInitMenuPopupMessage(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled)
    {
        // The window (system) menu keeps its own look.
        if (HIWORD(lParam) != 0) {
            handled = FALSE;
            return 1;
        }
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam));
        return 0;
    }
    LRESULT OnMenuSelectMessage(UINT, WPARAM wParam, LPARAM lParam, BOOL& handled)
    {
        OnMenuSelect(wParam, lParam);
        handled = FALSE;
        return 0;
    }
    LRESULT OnDrawItemMessage(UINT, WPARAM, LPARAM lParam, BOOL& handled)
    {
        return ForOurMenuItem<DRAWITEMSTRUCT>(lParam, handled, [this](DRAWITEMSTRUCT& item) { DrawItem(item); });
    }
    LRESULT OnMeasureItemMessage(UINT, WPARAM, LPARAM lParam, BOOL& handled)
    {
        return ForOurMenuItem<MEASUREITEMSTRUCT>(lParam, handled,
                                                 [this](MEASUREITEMSTRUCT& item) { MeasureItem(item); });
    }
    // Only menu items that carry our record; any other goes on to the default handling.
    template <class Record, class Act>
    static LRESULT ForOurMenuItem(LPARAM lParam, BOOL& handled, Act act)
    {
        auto* item = reinterpret_cast<Record*>(lParam);
        if (item->CtlType != ODT_MENU || item->itemData == 0) {
            handled = FALSE;
            return 0;
        }
        act(*item);
        return 1;
    }
};
