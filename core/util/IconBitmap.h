// A small picture of an icon for a menu item.
#pragma once

#include <windows.h>

// A 12 x 12 bitmap, compatible with dc, of the icon drawn on white; the
// caller owns it and deletes it when the menu is gone.
HBITMAP IconToBitmap12(HDC dc, HICON icon);
