// A splitter of the collapsible panel, one pane above the other: painted in
// plain grey, and its bar cannot be dragged while a collapsed pane fixes it.
// Once it belongs to a panel, every change of its size ends in the panel's
// own layout.
#pragma once

#include <atlsplit.h>
#include <atlgdi.h>

class CNonResizableSplitter : public WTL::CSplitterWindowImpl<CNonResizableSplitter, false> {
    using Base = WTL::CSplitterWindowImpl<CNonResizableSplitter, false>;

public:
    DECLARE_WND_CLASS_EX(L"ConvologPaneSplitter", CS_DBLCLKS, COLOR_WINDOW)

    BEGIN_MSG_MAP(CNonResizableSplitter)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_SETCURSOR, OnMouseWhileFixed)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseWhileFixed)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
        CHAIN_MSG_MAP(Base)
    END_MSG_MAP()

    // A fixed splitter has no bar; a resizable one a 4-pixel bar.
    void SetResizable(bool resizable);
    bool IsResizable() const { return mResizable; }

    HWND mOwnerPanel = nullptr;

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseWhileFixed(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnWindowPosChanged(UINT, WPARAM, LPARAM, BOOL&);

    bool mResizable = true;
    WTL::CPen mPen;
    WTL::CBrush mBrush;
};
