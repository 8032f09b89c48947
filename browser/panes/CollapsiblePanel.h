// Three collapsible panes stacked from top to bottom: Users and Calendar in
// an inner splitter, that one above Bookmarks in an outer splitter. A pane
// that collapses keeps exactly its title's height; the bars next to it can
// no longer be dragged, and opening it gives back the share it had.
#pragma once

#include "panes/CNonResizableSplitter.h"
#include "panes/CollapsibleCtrl.h"
#include "common/CustomMessages.h"

#include <atlwin.h>

class CollapsiblePanel : public ATL::CWindowImpl<CollapsiblePanel> {
public:
    DECLARE_WND_CLASS_EX(L"ConvologCollapsiblePanel", 0, COLOR_WINDOW)

    BEGIN_MSG_MAP(CollapsiblePanel)
        MESSAGE_HANDLER(UM_PANEL_RELAYOUT, OnPanelRelayout)
    END_MSG_MAP()

    // Places both splitters for the panel's height from the ratios; every pane open.
    void InitLayout();
    void UpdateLayout();
    // Collapsed-state bits, 4 = Users, 2 = Calendar, 1 = Bookmarks.
    void ApplyPanesState(int state);
    int PanesState() const { return mState; }
    int CurrentState();

    CNonResizableSplitter& OuterSplitter() { return mOuterSplitter; }
    CNonResizableSplitter& InnerSplitter() { return mInnerSplitter; }
    CollapsibleCtrl& UsersPane() { return mUsersPane; }
    CollapsibleCtrl& CalendarPane() { return mCalendarPane; }
    CollapsibleCtrl& BookmarksPane() { return mBookmarksPane; }

protected:
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnPanelRelayout(UINT, WPARAM, LPARAM, BOOL&);
    int ClientHeight() const;

    int mState = 0;
    CNonResizableSplitter mOuterSplitter;
    CNonResizableSplitter mInnerSplitter;
    CollapsibleCtrl mBookmarksPane;
    CollapsibleCtrl mCalendarPane;
    CollapsibleCtrl mUsersPane;
};
