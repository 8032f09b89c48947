// The frame's status bar: the row count, and the progress bar it hosts,
// which the frame places again whenever the bar changes size.
#pragma once

#include "common/CustomMessages.h"

#include "atlctrls.h"
#include "atlwin.h"

class CHistoryStatusBar : public ATL::CWindowImpl<CHistoryStatusBar, WTL::CStatusBarCtrl> {
public:
    BEGIN_MSG_MAP(CHistoryStatusBar)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

private:
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled)
    {
        ::SendMessageW(TopLevelWindowOf(m_hWnd), UM_PLACE_PROGRESS_BAR, 0, 0);
        handled = FALSE;
        return 0;
    }
};
