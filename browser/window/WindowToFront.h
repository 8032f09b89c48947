// Raising a window above the others, past the foreground lock that keeps a
// background thread from taking the focus.
#pragma once

#include <windows.h>

// Restores, shows and raises the window; on the window's own thread.
void BringWindowToFront(HWND window);
