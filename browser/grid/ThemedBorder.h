// The text overlay's subclass: it forwards Esc and the overlay's own menu to
// the grid that made the overlay, and draws the themed border of an edit
// window that has a border. The map, the overlay owner and the theme library
// are used only on the history window's thread.
#pragma once

#include <windows.h>

// The grid that receives the overlay's Esc and Delete.
void SetOverlayOwner(HWND grid);
// False when the window is subclassed already or the theme functions are missing.
bool AttachThemedBorder(HWND window);
