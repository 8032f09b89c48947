/*
 * Switches one pane between its title alone and title plus body. A title click reaches
 * ToggleCollapsed, which flips the flag, hides or shows the body and then tells the notify window.
 * The pane does not change its own height: that is left to the receiver of UM_PANEL_RELAYOUT.
 */
#include "panes/CollapsibleCtrl.h"

#include "panes/PanelLayout.h"
#include "common/CustomMessages.h"

#include <algorithm>

void CollapsibleCtrl::SetTitleText(const std::wstring& text)
{
    if (mTitle.IsWindow())
        mTitle.SetText(text);
}

LRESULT CollapsibleCtrl::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    mTitle.Create(m_hWnd, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0U);
    mBody = nullptr;
    mCollapsed = false;
    mNotifyWindow = nullptr;
    mRatio = 0;
    return 0;
}

void CollapsibleCtrl::PlaceChildren()
{
    RECT client;
    GetClientRect(&client);
    const int width = client.right;
    mTitle.SetWindowPos(nullptr, 0, 0, width, PanelLayout::kTitleHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    // A collapsed body keeps the zero size ToggleCollapsed gave it. The height is held at 0 when
    // the pane is shorter than its title.
    if (!mCollapsed && mBody != nullptr)
        ::SetWindowPos(mBody, nullptr, 0, PanelLayout::kTitleHeight, width,
                       std::max(0, static_cast<int>(client.bottom) - PanelLayout::kTitleHeight),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CollapsibleCtrl::OnSize(UINT, WPARAM, LPARAM, BOOL&)
{
    PlaceChildren();
    return 0;
}

LRESULT CollapsibleCtrl::OnTitleClicked(WORD, WORD, HWND from, BOOL& bHandled)
{
    // Another button's click is passed on to be reflected to its sender.
    if (from != mTitle.m_hWnd) {
        bHandled = FALSE;
        return 0;
    }
    ToggleCollapsed();
    return 0;
}

void CollapsibleCtrl::ToggleCollapsed()
{
    if (mBody == nullptr)
        return;
    SetCollapsed(!mCollapsed);
    if (mCollapsed) {
        ::SetWindowPos(mBody, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(mBody, SW_HIDE);
    } else {
        ::ShowWindow(mBody, SW_SHOW);
        PlaceChildren();
    }
    if (mNotifyWindow != nullptr)
        ::SendMessageW(mNotifyWindow, UM_PANEL_RELAYOUT, 0, 0);
}

// Stores the opposite of the wanted state: PrepareState(true) marks the pane open, and the
// ToggleCollapsed that must follow collapses it, body and notification included.
void CollapsibleCtrl::PrepareState(bool collapsed)
{
    SetCollapsed(!collapsed);
}

void CollapsibleCtrl::SetCollapsed(bool collapsed)
{
    mCollapsed = collapsed;
    mTitle.ShowCollapsed(collapsed);
}

// Measures the pane as it stands, so it must run before the splitters shrink a collapsing pane to
// its title.
void CollapsibleCtrl::UpdateRatio()
{
    RECT pane;
    GetClientRect(&pane);
    RECT title = {};
    mTitle.GetClientRect(&title);
    RECT splitter = {};
    ::GetClientRect(GetParent(), &splitter);
    mRatio = PanelLayout::RatioOfOpenPane(title.bottom, pane.bottom, splitter.bottom, mRatio);
}
