// The frame's client window: the navigation panel left, the grid and its
// bars right, with a bar in the button-face colour between them.
#pragma once

#include "atlsplit.h"

template <bool t_bVertical>
class CMySplitterWindowT : public WTL::CSplitterWindowImpl<CMySplitterWindowT<t_bVertical>, t_bVertical> {
public:
    DECLARE_WND_CLASS_EX(L"Convolog_SplitterWindow", CS_DBLCLKS, COLOR_WINDOW)

    void DrawSplitterBar(WTL::CDCHandle dc)
    {
        RECT bar;
        if (!this->GetSplitterBarRect(&bar))
            return;
        dc.FillRect(&bar, COLOR_BTNFACE);
        if (this->m_cxyBarEdge > 0)
            dc.DrawEdge(&bar, EDGE_SUNKEN, t_bVertical ? (BF_LEFT | BF_RIGHT) : (BF_TOP | BF_BOTTOM));
    }
};
