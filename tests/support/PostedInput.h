// Real keys and clicks for window tests, posted to the window they are meant
// for: they reach it through whatever message loop runs there, a dialog's or
// a menu's included, as the user's input would.
#pragma once

#include <windows.h>

#include <vector>

// A press as the keyboard gives it: the key down, the character it types
// (none when typed is 0), the key up, each with the key's scan code.
void PostKeyPress(HWND window, WORD key, wchar_t typed = 0);
// Each key's down alone, which is what a menu's loop reads.
void PostKeyDowns(HWND window, const std::vector<WPARAM>& keys);
// Posted keys and clicks leave the keyboard's state as it is: a key that the
// window reads as held (Shift, or the mouse button for DragDetect) is set here.
void SetKeyDown(int key, bool down);
void HoldShift(bool down);

// A left click at a point of the client area with the given MK_ keys: the
// button down and up (DragDetect and the trees take the up from the queue).
void PostClick(HWND window, POINT at, WPARAM keys = 0);
// A click in the middle of the window's client area.
void PostClick(HWND window);
POINT Middle(const RECT& rect);
