// One pane of the collapsible panel: a title above one body window. A click
// on the title collapses the pane to its title or opens it again, and the
// notify window hears of it (UM_PANEL_RELAYOUT). Notifications of the body
// go back to the body.
#pragma once

#include "panes/CPaneTitle.h"

#include <atlwin.h>

#include <string>

class CollapsibleCtrl : public ATL::CWindowImpl<CollapsibleCtrl> {
public:
    DECLARE_WND_CLASS_EX(L"ConvologCollapsiblePane", 0, COLOR_WINDOW)

    BEGIN_MSG_MAP(CollapsibleCtrl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        COMMAND_CODE_HANDLER(BN_CLICKED, OnTitleClicked)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    void SetTitleText(const std::wstring& text);
    void SetBody(HWND body) { mBody = body; }
    void SetNotifyWindow(HWND window) { mNotifyWindow = window; }
    HWND Body() const { return mBody; }
    bool IsCollapsed() const { return mCollapsed; }
    CPaneTitle& Title() { return mTitle; }

    // Collapses or opens the pane; a pane without a body ignores it.
    void ToggleCollapsed();
    // Makes the next toggle reach the wanted state.
    void PrepareState(bool collapsed);
    // Remembers the pane's open height as its share of the splitter that holds it.
    void UpdateRatio();
    double Ratio() const { return mRatio; }
    void SetRatio(double ratio) { mRatio = ratio; }

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTitleClicked(WORD, WORD, HWND, BOOL&);
    void PlaceChildren();
    void SetCollapsed(bool collapsed);

    CPaneTitle mTitle;
    HWND mBody = nullptr;
    bool mCollapsed = false;
    HWND mNotifyWindow = nullptr;
    double mRatio = 0;
};
