/*
 * Turns the three panes' collapsed flags and remembered shares into the positions of two nested
 * splitters. InitLayout comes first, as it gives the splitters their owner and opening positions.
 * After that a pane's toggle arrives as UM_PANEL_RELAYOUT and UpdateLayout moves from the old
 * mState to the new one, while OnSize keeps the state and only fits the splitters to the new
 * height.
 */
#include "panes/CollapsiblePanel.h"

#include "panes/PanelLayout.h"

namespace {

int ClientHeightOf(HWND window)
{
    RECT client = {};
    ::GetClientRect(window, &client);
    return client.bottom;
}

// A position of zero or less leaves the splitter where it is.
void SetPosition(CNonResizableSplitter& splitter, int position)
{
    if (position > 0)
        splitter.SetSplitterPos(position, true);
}

}  // namespace

int CollapsiblePanel::ClientHeight() const
{
    return ClientHeightOf(m_hWnd);
}

// Built from the panes themselves, while mState is the state last laid out; with Users and
// Bookmarks collapsed it gives 4 | 1 = 5.
int CollapsiblePanel::CurrentState()
{
    return (mUsersPane.IsCollapsed() ? PanelLayout::kUsers : 0) |
           (mCalendarPane.IsCollapsed() ? PanelLayout::kCalendar : 0) |
           (mBookmarksPane.IsCollapsed() ? PanelLayout::kBookmarks : 0);
}

void CollapsiblePanel::InitLayout()
{
    // The splitters take the panel's client area at once, and the inner one's
    // share is taken of the height the outer one gives it.
    mState = 0;
    mOuterSplitter.mOwnerPanel = mInnerSplitter.mOwnerPanel = m_hWnd;
    for (CNonResizableSplitter* splitter : {&mOuterSplitter, &mInnerSplitter}) {
        splitter->m_cxyMin = PanelLayout::kTitleHeight;
        splitter->SetResizable(true);
    }
    RECT client;
    GetClientRect(&client);
    mOuterSplitter.SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    // Bookmarks lies below the bar, so the bar takes the rest of the height: with a ratio of 0.25,
    // a height of 404 and a 4-pixel bar it stands at 0.75 * 400 = 300. Users lies above the inner
    // bar and uses its ratio directly.
    mOuterSplitter.SetSplitterPos(
        static_cast<int>((1 - mBookmarksPane.Ratio()) * (client.bottom - mOuterSplitter.m_cxySplitBar)), true);
    const int inner = ClientHeightOf(mInnerSplitter);
    mInnerSplitter.SetSplitterPos(static_cast<int>((inner - mInnerSplitter.m_cxySplitBar) * mUsersPane.Ratio()), true);
}

void CollapsiblePanel::UpdateLayout()
{
    // Read before any splitter moves, so the plan is made from the layout still on screen.
    const PanelLayout::Sizes sizes = {ClientHeight(), ClientHeightOf(mBookmarksPane.Title()),
                                      ClientHeightOf(mOuterSplitter), ClientHeightOf(mInnerSplitter),
                                      mOuterSplitter.GetSplitterPos()};
    const int oldState = mState;
    mState = CurrentState();
    // When all three are collapsed no ratio is measured, and the stored shares stay as they were.
    if (mState != PanelLayout::kAllCollapsed) {
        // A pane that has just collapsed still has its open height.
        const std::pair<int, CollapsibleCtrl*> panes[] = {{PanelLayout::kUsers, &mUsersPane},
                                                           {PanelLayout::kCalendar, &mCalendarPane},
                                                           {PanelLayout::kBookmarks, &mBookmarksPane}};
        // Only a newly set bit counts: from state 4 to 6 just Calendar is measured. Users already
        // has its title's height, and measuring it again would replace its open share.
        for (const auto& [bit, pane] : panes)
            if ((mState & bit) && !(oldState & bit))
                pane->UpdateRatio();
    }
    const PanelLayout::Plan plan = PanelLayout::Relayout(
        oldState, mState, sizes, {mUsersPane.Ratio(), mCalendarPane.Ratio(), mBookmarksPane.Ratio()});
    // Set before the positions, because this changes the bar width with which the splitters place
    // their panes.
    mOuterSplitter.SetResizable(plan.outer.resizable);
    mInnerSplitter.SetResizable(plan.inner.resizable);
    SetPosition(mOuterSplitter, plan.outer.position);
    SetPosition(mInnerSplitter, plan.inner.position);
}

LRESULT CollapsiblePanel::OnPanelRelayout(UINT, WPARAM, LPARAM, BOOL&)
{
    UpdateLayout();
    return 1;
}

void CollapsiblePanel::ApplyPanesState(int state)
{
    const std::pair<int, CollapsibleCtrl*> panes[] = {{PanelLayout::kUsers, &mUsersPane},
                                                       {PanelLayout::kCalendar, &mCalendarPane},
                                                       {PanelLayout::kBookmarks, &mBookmarksPane}};
    // Each pane is toggled even if it already has the wanted state, so its body and notify window
    // follow too. The panes need their bodies by now, since a toggle without one does nothing.
    for (const auto& [bit, pane] : panes) {
        pane->PrepareState((state & bit) != 0);
        pane->ToggleCollapsed();
    }
}

LRESULT CollapsiblePanel::OnSize(UINT, WPARAM, LPARAM, BOOL&)
{
    RECT client;
    GetClientRect(&client);
    // A change of size here makes the splitter send WM_SIZE back to the panel; the nested call
    // sets the same rectangle, which is no change, so the exchange ends.
    mOuterSplitter.SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    SetPosition(mInnerSplitter,
                PanelLayout::InnerPositionOnSize(mState, client.bottom, mOuterSplitter.GetSplitterPos()));
    SetPosition(mOuterSplitter, PanelLayout::OuterPositionOnSize(mState, client.bottom));
    return 1;
}
