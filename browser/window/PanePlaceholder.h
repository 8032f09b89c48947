// Empty child windows that hold the places of the navigation panel's three
// trees and of the grid in the frame's layout and Tab cycle.
#pragma once

#include "common/IFocusClient.h"

#include "atlwin.h"

class PanePlaceholder : public ATL::CWindowImpl<PanePlaceholder>, public IFocusClient {
public:
    DECLARE_WND_CLASS_EX(L"Convolog_PanePlaceholder", 0, COLOR_WINDOW)
    BEGIN_MSG_MAP(PanePlaceholder)
    END_MSG_MAP()

    explicit PanePlaceholder(int focusOrder) : mFocusOrder(focusOrder) {}

    bool IsVisible() override { return IsWindowVisible() != FALSE; }
    void SetFocus() override { ::SetFocus(m_hWnd); }
    int GetFocusOrder() override { return mFocusOrder; }

private:
    int mFocusOrder;
};

// The navigation panel's place: its three trees one above the other.
class NavigationPanelPlaceholder : public ATL::CWindowImpl<NavigationPanelPlaceholder> {
public:
    DECLARE_WND_CLASS_EX(L"Convolog_NavigationPlaceholder", 0, COLOR_BTNFACE)
    BEGIN_MSG_MAP(NavigationPanelPlaceholder)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

    PanePlaceholder contactsTree{0};
    PanePlaceholder datesTree{1};
    PanePlaceholder bookmarksTree{2};

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        for (PanePlaceholder* tree : {&contactsTree, &datesTree, &bookmarksTree})
            tree->Create(m_hWnd, ATL::CWindow::rcDefault, nullptr, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
        return 0;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        const int width = LOWORD(lParam);
        const int third = HIWORD(lParam) / 3;
        int top = 0;
        for (PanePlaceholder* tree : {&contactsTree, &datesTree, &bookmarksTree}) {
            tree->SetWindowPos(nullptr, 0, top, width, third - 2, SWP_NOZORDER | SWP_NOACTIVATE);
            top += third;
        }
        return 0;
    }
};
