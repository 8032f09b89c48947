// The frame's two toolbars: pane commands on the left, Options, Help and
// About on the right. Both take part in the Tab cycle.
#pragma once

#include "common/IFocusClient.h"

#include "atlctrls.h"
#include "atlwin.h"

class SHToolBar : public ATL::CWindowImpl<SHToolBar, WTL::CToolBarCtrl>, public IFocusClient {
public:
    BEGIN_MSG_MAP(SHToolBar)
    END_MSG_MAP()

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return 6; }
};

class SHToolBarR : public SHToolBar {
public:
    int GetFocusOrder() override { return 7; }
};
