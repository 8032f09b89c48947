// A push button of a dialog turned colour chooser: it shows the current
// colour as a swatch with a drop-down arrow, opens the colour picker when
// clicked and tells its parent by WM_NOTIFY. The parent reflects WM_DRAWITEM
// and WM_COMMAND back to it.
#pragma once

#include "dialogs/ColorPickerModel.h"

#include <windows.h>

#include <atlwin.h>
#include <atlctrls.h>

#include <string>

// The record of every notification; wParam is the button's control id.
struct ColorButtonNotification {
    NMHDR hdr;
    BOOL colorValid;
    COLORREF color;
};

enum ColorButtonCode : UINT {
    kColorChanged = 0x8000,   // a choice that differs from the colour before
    kPickerOpening = 0x8001,
    kPickerClosed = 0x8002,
    kPickerChose = 0x8003,
    kPickerCancelled = 0x8004,
};

class CColorButton : public ATL::CWindowImpl<CColorButton, WTL::CButton> {
public:
    CColorButton();

    // Takes over the dialog's button and makes it owner-drawn.
    BOOL SubclassWindow(HWND hWnd);

    COLORREF GetColor() const { return mColor; }
    void SetColor(COLORREF color);
    COLORREF GetDefaultColor() const { return mDefaultColor; }
    void SetDefaultColor(COLORREF color) { mDefaultColor = color; }
    // An empty text removes its entry from the picker.
    void SetDefaultText(const std::wstring& text) { mDefaultText = text; }
    void SetCustomText(const std::wstring& text) { mCustomText = text; }

    BEGIN_MSG_MAP(CColorButton)
        MESSAGE_HANDLER(OCM_DRAWITEM, OnDrawItem)
        REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

private:
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&);
    LRESULT OnClicked(WORD, WORD, HWND, BOOL&);
    void Notify(UINT code);

    COLORREF mColor = kAutomaticColor;
    COLORREF mDefaultColor;
    std::wstring mDefaultText = L"Automatic";
    std::wstring mCustomText = L"More Colors...";
    bool mPickerOpen = false;
};
