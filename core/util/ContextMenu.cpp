/*
 * Opens popup menus, checking the point against the monitors first.
 */
#include "util/ContextMenu.h"

#include <atluser.h>

#include <algorithm>

POINT KeepOnMonitor(POINT point)
{
    if (MonitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr)
        return point;
    MONITORINFO monitor{sizeof(monitor), {}, {}, 0};
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
    // The right edge is exclusive: with a work area from 0 to 1920, x 2500 becomes 1919. y stays
    // as given.
    point.x = std::max(monitor.rcWork.left, std::min(point.x, monitor.rcWork.right - 1));
    return point;
}

bool TrackPopupMenuAt(HMENU popup, POINT point, HWND owner)
{
    const POINT at = KeepOnMonitor(point);
    return TrackPopupMenuEx(popup, TPM_LEFTBUTTON, at.x, at.y, owner, nullptr) != FALSE;
}

void ShowContextMenuAtCursor(int menuId, HWND owner)
{
    // Owns the loaded menu, submenu included, until tracking has ended.
    WTL::CMenu menu;
    if (!menu.LoadMenu(menuId))
        return;
    POINT cursor{};
    GetCursorPos(&cursor);
    TrackPopupMenuAt(menu.GetSubMenu(0), cursor, owner);
}
