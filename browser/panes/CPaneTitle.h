// The 21-pixel title bar of a collapsible pane: a button drawn as a grey bar
// with the pane's name and a chevron that says whether the pane is open.
#pragma once

#include "common/TahomaFont.h"

#include <atlwin.h>
#include <atlctrls.h>
#include <atlgdi.h>

#include <string>

class CPaneTitle : public ATL::CWindowImpl<CPaneTitle, WTL::CButtonT<ATL::CWindow>> {
public:
    DECLARE_WND_SUPERCLASS(L"ConvologPaneTitle", WC_BUTTONW)

    BEGIN_MSG_MAP(CPaneTitle)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_MOUSELEAVE, OnMouseLeave)
        MESSAGE_HANDLER(WM_UPDATEUISTATE, OnUpdateUiState)
    END_MSG_MAP()

    void SetText(const std::wstring& text);
    const std::wstring& Text() const { return mText; }
    bool ShowsCollapsed() const { return mCollapsedIcon; }
    // The pane sets the arrow from its own state: the button's pushed state
    // says nothing of whether a press became a click.
    void ShowCollapsed(bool collapsed);
    bool IsHot() const { return mHover; }

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnUpdateUiState(UINT, WPARAM, LPARAM, BOOL&) { return 0; }  // no focus cues

    WTL::CFont mFont{CreateTahomaFont(13)};  // a cell 13 pixels high
    std::wstring mText;
    bool mCollapsedIcon = false;
    bool mHover = false;
};
