// The popup palette of a colour button: a "ColorPicker" window that runs its
// own modal loop under the mouse capture, and the colour dialog behind
// "More Colors...". It exists only while a choice is being made.
#pragma once

#include "dialogs/ColorPickerModel.h"

#include <windows.h>

#include <atlwin.h>
#include <atlgdi.h>

#include <string>

class ColorPicker : public ATL::CWindowImpl<ColorPicker> {
public:
    // An empty text leaves its entry out.
    ColorPicker(const std::wstring& defaultText, const std::wstring& customText);
    ~ColorPicker();
    ColorPicker(const ColorPicker&) = delete;
    ColorPicker& operator=(const ColorPicker&) = delete;

    // Opens the popup below the button with the current colour and waits for
    // the user; true and the new colour in "color" when a choice was made.
    bool Pick(HWND button, COLORREF& color);

    BEGIN_MSG_MAP(ColorPicker)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_QUERYNEWPALETTE, OnQueryNewPalette)
        MESSAGE_HANDLER(WM_PALETTECHANGED, OnPaletteChanged)
    END_MSG_MAP()

private:
    struct Colors {
        COLORREF menu, border, hotFill, chosenFill, hotText, text;
    };

    void ReadSystemValues();
    bool Open(HWND button, ATOM windowClass);
    void PlaceOnScreen(HWND button);
    void AddTooltips();
    bool RunLoop(COLORREF current);
    void HandleKey(WPARAM key, COLORREF current, bool& result);
    void MoveHot(int index);
    void RedrawEntry(int index);
    void DrawEntry(WTL::CDCHandle dc, int index);
    bool RunColorDialog(HWND button, COLORREF& color);

    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnQueryNewPalette(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnPaletteChanged(UINT, WPARAM wParam, LPARAM, BOOL& handled);

    std::wstring mDefaultText;
    std::wstring mCustomText;
    ColorPickerModel mModel;
    Colors mColors = {};
    SIZE mEdge = {};
    WTL::CFont mFont;
    WTL::CGdiObjectT<true, HPALETTE> mPalette;
    HWND mTooltip = nullptr;
    ATOM mClass = 0;
    COLORREF mPicked = 0;
    int mHot = kNoEntry;
    int mChosen = kNoEntry;
};
