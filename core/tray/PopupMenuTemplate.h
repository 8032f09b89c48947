// The notification-area icon's popup menu: the signed-in user's name, "Open",
// "Recent" with the recently contacted people by age, and "Exit". One object
// per right click; its maps describe the last shown menu until the next one.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>

// Fixed ids of the menu and its submenus.
enum TrayMenuId : int {
    ID_TRAY_USER_NAME = 3001,
    ID_TRAY_RECENT = 3002,
    ID_TRAY_FIRST_BUCKET = 3003,  // "Today"; the five buckets take 3003 to 3007
    ID_TRAY_OPEN = 32820,
    ID_TRAY_EXIT = 32821,
};

// Contact items take ids from a range of their own, one after the other in
// each shown menu: below 32768, so that the 16 bits a command keeps on its
// way to the window hold it whole, and apart from every fixed id.
inline constexpr int kFirstContactCommand = 0x1000;
inline constexpr int kLastContactCommand = 0x7FFF;

class PopupMenuTemplate {
public:
    using Command = std::function<void()>;

    void BindCommand(int id, Command command) { m_commands[id] = std::move(command); }

    // Loads menu 214 and, when the name is known, adds it at the top and
    // "Recent" after "Open", refreshed from the store. Null when the menu
    // resource is missing; the caller destroys what it gets.
    HMENU Build(const std::wstring& name);
    // Builds the menu and tracks it at the point; the choice comes back to
    // owner as WM_COMMAND.
    void Show(const std::wstring& name, HWND owner, POINT point);
    // Runs what the id stands for in the last shown menu.
    void OnCommand(WPARAM wParam);

    // The handle behind a contact item of the last shown menu; empty when none.
    std::wstring ContactOfCommand(int id) const;

private:
    void BuildRecentMenu(HMENU menu, const std::wstring& name);
    static void OnContactItem(const std::wstring& handle);

    std::map<int, Command> m_commands;
    std::map<int, std::wstring> m_contactItems;
};

// Inserts by position a string item with a submenu.
void InsertSubmenuItem(const std::wstring& text, HMENU menu, HMENU submenu, UINT position, UINT id);
