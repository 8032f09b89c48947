#include "panes/CPaneTitle.h"

#include "PanesResources.h"

#include <ScopedGdi.h>
#include <atlgdi.h>

namespace {

const COLORREF kTitleBackground = RGB(230, 230, 230);

HICON StateIcon(bool collapsed, bool hover)
{
    const int id = collapsed ? (hover ? IDI_PANE_COLLAPSED_HOT : IDI_PANE_COLLAPSED)
                             : (hover ? IDI_PANE_OPEN_HOT : IDI_PANE_OPEN);
    // LR_SHARED leaves the icon with the system, so loading it at every paint needs no
    // DestroyIcon.
    return static_cast<HICON>(LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON,
                                         16, 16, LR_SHARED));
}

}  // namespace

void CPaneTitle::SetText(const std::wstring& text)
{
    mText = text;
    Invalidate();
}

void CPaneTitle::ShowCollapsed(bool collapsed)
{
    mCollapsedIcon = collapsed;
    Invalidate();
}

LRESULT CPaneTitle::OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    mText.clear();
    mCollapsedIcon = mHover = false;
    // The underlying button must still see WM_CREATE to set itself up.
    bHandled = FALSE;
    return 0;
}

LRESULT CPaneTitle::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    WTL::CPaintDC dc(m_hWnd);
    RECT client;
    GetClientRect(&client);
    WTL::CPen pen;
    pen.CreatePen(PS_SOLID, 1, kTitleBackground);
    WTL::CBrush brush;
    brush.CreateSolidBrush(kTitleBackground);
    WTL::ScopedSelectObject penInDc(dc, pen);
    WTL::ScopedSelectObject brushInDc(dc, brush);
    dc.Rectangle(&client);
    const int height = client.bottom - client.top;
    dc.DrawIconEx(client.right - 18, client.top + (height - 16) / 2, StateIcon(mCollapsedIcon, mHover), 16, 16);

    WTL::ScopedSelectObject fontInDc(dc, mFont);
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.SetBkColor(kTitleBackground);
    RECT text = client;
    text.left += 4;
    dc.DrawText(mText.c_str(), static_cast<int>(mText.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    return 0;
}

LRESULT CPaneTitle::OnMouseMove(UINT, WPARAM, LPARAM, BOOL&)
{
    // Leave tracking works once per request, so it is asked for on the first move after entering;
    // later moves neither ask again nor redraw.
    if (!mHover) {
        mHover = true;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        TrackMouseEvent(&track);
    }
    return 0;
}

LRESULT CPaneTitle::OnMouseLeave(UINT, WPARAM, LPARAM, BOOL&)
{
    mHover = false;
    Invalidate();
    return 0;
}
