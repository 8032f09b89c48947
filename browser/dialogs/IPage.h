// A page of the settings dialog: a child dialog that keeps settings.
#pragma once

#include "settings/IParam.h"

#include <windows.h>

class IPage : public IParam {
public:
    // Creates the page as a child of parent at (x, y), client coordinates of
    // the parent; the page keeps its template's size. The result is not used.
    virtual int Create(HWND parent, int x, int y, int cx, int cy) = 0;
    // Shows or hides the page (a ShowWindow command).
    virtual BOOL Show(int showCommand) = 0;
};
