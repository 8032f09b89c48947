// The preview of the "Grid settings" page: a sample chat-start row and a
// sample outgoing row, painted with the styles being edited.
#pragma once

#include "rows/DG_ROW.h"

#include <windows.h>

#include <atlwin.h>

class ColorAttributes;

class CExampleWindow : public ATL::CWindowImpl<CExampleWindow> {
public:
    CExampleWindow();

    void SetStyles(const ColorAttributes* styles) { mStyles = styles; }
    const DG_ROW& incomingRow() const { return *mIncoming; }
    const DG_ROW& outgoingRow() const { return *mOutgoing; }

    BEGIN_MSG_MAP(CExampleWindow)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    END_MSG_MAP()

private:
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnEraseBackground(UINT, WPARAM wParam, LPARAM, BOOL&);

    const ColorAttributes* mStyles = nullptr;
    RowPtr mIncoming;
    RowPtr mOutgoing;
};
