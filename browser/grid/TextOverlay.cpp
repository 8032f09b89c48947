#include "grid/TextOverlay.h"

#include "grid/ThemedBorder.h"
#include "rows/RowStyles.h"

#include <atlgdi.h>
#include <richedit.h>

#include <algorithm>

TextOverlay::TextOverlay(HWND grid, _DG_LIST& list) : mList(list)
{
    // Loaded once for the process and kept: every overlay is of its class.
    static HMODULE richEdit = LoadLibraryW(L"Riched20.dll");
    (void)richEdit;
    mWindow = CreateWindowExW(0, L"RICHEDIT20W", L"", WS_CHILD | ES_READONLY | ES_MULTILINE, 0, 0, 100, 100, grid,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    SetOverlayOwner(grid);
    if (mWindow != nullptr)
        AttachThemedBorder(mWindow);
}

void TextOverlay::Place(const RECT& overlayRect)
{
    SetWindowPos(mWindow, HWND_NOTOPMOST, overlayRect.left + 2, overlayRect.top,
                 overlayRect.right - overlayRect.left - 1, overlayRect.bottom - overlayRect.top,
                 SWP_SHOWWINDOW | SWP_NOZORDER);
}

void TextOverlay::Open(int i, const ColorAttributes* styles)
{
    RowPtr row = mList.RowAt(i);
    if (mWindow == nullptr || !row)
        return;
    ColorAttribute style = GetMessageStyle(styles, row->direction());
    {
        // The rich-edit window copies what it needs of the font.
        WTL::CFont font;
        font.CreateFontIndirect(&style.font);
        SendMessageW(mWindow, WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), TRUE);
    }
    Place(mList.GetOverlayRect(i));
    // No limit of its own: the whole body goes in, whatever its length.
    SendMessageW(mWindow, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(row->body.size() + 1));
    SendMessageW(mWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(row->body.c_str()));
    SetFocus(mWindow);
    mOpen = true;
    mMessageId = row->messageId;
}

std::wstring TextOverlay::EndEditText()
{
    if (mWindow == nullptr)
        return std::wstring();
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_USECRLF, 1200};
    LRESULT characters = SendMessageW(mWindow, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0);
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(0, characters)) + 1, L'\0');
    LRESULT got = SendMessageW(mWindow, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(std::max<LRESULT>(0, got)));
    Hide();
    return text;
}

void TextOverlay::Close()
{
    std::wstring text = EndEditText();
    mOpen = false;
    // The text goes back only into the row the overlay was opened on.
    int64_t messageId = mMessageId;
    mMessageId = -1;
    mList.ReplaceBody(messageId, text);
}

void TextOverlay::Hide()
{
    if (mWindow != nullptr)
        ShowWindow(mWindow, SW_HIDE);
}

void TextOverlay::Follow()
{
    if (!mOpen || mWindow == nullptr)
        return;
    int row = mList.FindMessage(mMessageId);
    bool aboveView = row >= 0 && static_cast<size_t>(row) < mList.FirstVisibleRow();
    RECT rect = row >= 0 && !aboveView ? mList.GetOverlayRect(row) : RECT{};
    if (row < 0 || aboveView || rect.bottom <= 0 || rect.top >= mList.ClientHeight()) {
        Hide();
        return;
    }
    Place(rect);
    SetFocus(mWindow);
}
