// A flat icon button for the find and filter bars: the toolkit's bitmap
// button in hover mode, painted as one centred block of a 16 x 16 icon and
// its text, with a thin raised edge under the mouse and a sunken one while
// pressed.
#pragma once

#include <windows.h>

#include "atlctrlx.h"
#include <ScopedGdi.h>

namespace WTL {

// Extended styles of our own beside the toolkit's.
enum : DWORD {
    BMPBTN_CENTER_X = 0x40,
    BMPBTN_CENTER_Y = 0x80,
    BMPBTN_IMAGE_LEFT = 0x100,
};

template <class T>
class CButtonExImpl : public CBitmapButtonImpl<T, CButton> {
    using Base = CBitmapButtonImpl<T, CButton>;

public:
    CButtonExImpl()
        : Base(BMPBTN_HOVER | BMPBTN_AUTO3D_SINGLE | BMPBTN_CENTER_X | BMPBTN_CENTER_Y | BMPBTN_IMAGE_LEFT)
    {
    }

    BEGIN_MSG_MAP(CButtonExImpl)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        CHAIN_MSG_MAP(Base)
    END_MSG_MAP()

    // Shows the icon resource on the button window, which it subclasses.
    bool SetIconImage(UINT iconId, HWND button)
    {
        if (!this->m_ImageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1))
            return false;
        if (HICON icon = static_cast<HICON>(::LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                                          MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR))) {
            this->m_ImageList.ReplaceIcon(-1, icon);
            ::DestroyIcon(icon);
        }
        if (!this->SubclassWindow(button))
            return false;
        mFont = reinterpret_cast<HFONT>(::SendMessageW(::GetParent(button), WM_GETFONT, 0, 0));
        this->SetImages(0);
        this->SetWindowTextW(L" ");
        return true;
    }

    void DoPaint(CDCHandle dc)
    {
        RECT client;
        this->GetClientRect(&client);
        dc.FillRect(&client, COLOR_BTNFACE);

        wchar_t text[32] = L"";
        const int length = this->GetWindowTextW(text, 32);
        WTL::ScopedSelectObject fontInDc(dc, mFont);  // selects nothing while the parent has no font
        SIZE textSize{};
        dc.GetTextExtent(text, length, &textSize);
        const int blockWidth = kIcon + textSize.cx;
        const int blockHeight = textSize.cy > kIcon ? textSize.cy : kIcon;
        const int shift = this->m_fPressed ? 1 : 0;
        const int x = (client.right - blockWidth) / 2 + shift;
        const int y = (client.bottom - blockHeight) / 2 + shift;
        if (!this->m_ImageList.IsNull())
            this->m_ImageList.Draw(dc, this->m_nImage[Base::_nImageNormal], x, y, ILD_NORMAL);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(mTextColour);
        dc.TextOut(x + kIcon, y + (blockHeight - textSize.cy) / 2, text, length);

        if (this->m_fPressed)
            dc.DrawEdge(&client, BDR_SUNKENOUTER, BF_RECT);
        else if (this->m_fMouseOver)
            dc.DrawEdge(&client, BDR_RAISEDINNER, BF_RECT);
    }

    bool IsPressed() const { return this->m_fPressed != 0; }
    bool IsMouseOver() const { return this->m_fMouseOver != 0; }

private:
    static constexpr int kIcon = 16;

    LRESULT OnEraseBackground(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        RECT client;
        this->GetClientRect(&client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }

    HFONT mFont = nullptr;  // the parent's, not owned
    COLORREF mTextColour = RGB(0, 0, 0);
};

class CButtonEx : public CButtonExImpl<CButtonEx> {
public:
    DECLARE_WND_SUPERCLASS(L"WTL_ButtonEx", CButton::GetWndClassName())
};

}  // namespace WTL
