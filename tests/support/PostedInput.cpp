#include "PostedInput.h"

void PostKeyPress(HWND window, WORD key, wchar_t typed)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(window, WM_KEYDOWN, key, scan | 1);
    if (typed != 0)
        PostMessageW(window, WM_CHAR, typed, scan | 1);
    PostMessageW(window, WM_KEYUP, key, scan | 1 | 0xC0000000);
}

void PostKeyDowns(HWND window, const std::vector<WPARAM>& keys)
{
    for (WPARAM key : keys)
        PostMessageW(window, WM_KEYDOWN, key, 0);
}

void SetKeyDown(int key, bool down)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[key] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

void HoldShift(bool down)
{
    SetKeyDown(VK_SHIFT, down);
}

void PostClick(HWND window, POINT at, WPARAM keys)
{
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(at.x, at.y));
    PostMessageW(window, WM_LBUTTONUP, keys, MAKELPARAM(at.x, at.y));
}

void PostClick(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    PostClick(window, Middle(client));
}

POINT Middle(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}
