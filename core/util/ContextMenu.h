// Context menus open at a point, or at the cursor, owned by the window that
// gets the chosen command as WM_COMMAND. A point that lies on no monitor has
// its x brought into the nearest monitor's work area first.
#pragma once

#include <windows.h>

POINT KeepOnMonitor(POINT point);
// Tracks the popup with the left button at the point kept on its monitor;
// false when it was not shown.
bool TrackPopupMenuAt(HMENU popup, POINT point, HWND owner);
// The first popup of the menu resource, at the cursor.
void ShowContextMenuAtCursor(int menuId, HWND owner);
