// The read-only rich-edit window that opens over a row's body, so that the
// whole text of a message can be read, selected and copied in place. It
// shows the whole body whatever its length, follows its row when the grid
// scrolls, and on closing writes back into no row but its own.
#pragma once

#include "grid/DG_LIST.h"

#include <windows.h>

#include <string>

class ColorAttributes;

class TextOverlay {
public:
    // Makes the hidden overlay as a child of the grid.
    TextOverlay(HWND grid, _DG_LIST& list);

    HWND window() const { return mWindow; }
    bool IsOpen() const { return mOpen; }
    // Over row i's body, with its text in its message font; takes the focus.
    void Open(int i, const ColorAttributes* styles);
    // The overlay's whole text; hides it.
    std::wstring EndEditText();
    // A press in the grid closes it.
    void Close();
    // Hidden until the next scroll shows it again; it stays open.
    void Hide();
    void MarkClosed() { mOpen = false; }
    // After a scroll: over its row again, or hidden while no part of the row's body is in view.
    void Follow();

private:
    void Place(const RECT& overlayRect);

    _DG_LIST& mList;
    HWND mWindow = nullptr;
    bool mOpen = false;
    int64_t mMessageId = -1;  // the row the open overlay shows
};
