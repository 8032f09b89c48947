#include "rows/RowText.h"

#include <cstdio>

namespace {

// Margins in average character widths, on either side of every text.
DRAWTEXTPARAMS RowTextMargins()
{
    DRAWTEXTPARAMS params{};
    params.cbSize = sizeof(params);
    params.iLeftMargin = 5;
    params.iRightMargin = 5;
    return params;
}

int DrawRowText(HDC dc, const std::wstring& text, RECT& rect, UINT format)
{
    std::wstring buffer = text;  // DrawTextExW takes a writable text
    DRAWTEXTPARAMS params = RowTextMargins();
    return DrawTextExW(dc, buffer.data(), static_cast<int>(buffer.size()), &rect, format | DT_NOCLIP, &params);
}

}  // namespace

StyleFontScope::StyleFontScope(HDC dc, const ColorAttribute& style)
    : mFont(CreateFontIndirectW(&style.font)), mSelected(dc, mFont)
{
}

void DrawStyledText(HDC dc, const std::wstring& text, const ColorAttribute& style, UINT format, RECT rect)
{
    StyleFontScope font(dc, style);
    COLORREF previousText = SetTextColor(dc, style.textColour);
    COLORREF previousBack = SetBkColor(dc, style.background);
    DrawRowText(dc, text, rect, format);
    SetBkColor(dc, previousBack);
    SetTextColor(dc, previousText);
}

SIZE GetRowTextDimensions(const std::wstring& text, HDC dc, RECT rect)
{
    if (text.empty())
        return SIZE{0, 0};
    if (DrawRowText(dc, text, rect, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL) == 0) {
        std::fputs("Error GetRowTextDimensions sizeUnit==NULL", stdout);
        std::fflush(stdout);
    }
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

SIZE GetStyledTextExtent(HDC dc, const std::wstring& text, const ColorAttribute& style)
{
    StyleFontScope font(dc, style);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void ShortenTitle(std::wstring& name, std::wstring& time, int nameWidth, int timeWidth, int width)
{
    int total = nameWidth + timeWidth;
    if (total <= width)
        return;
    size_t characters = name.size() + time.size();
    if (characters == 0)
        return;
    int average = total / static_cast<int>(characters);
    if (average == 0)
        return;
    size_t drop = static_cast<size_t>((total - width) / average);
    if (drop < time.size()) {
        time.resize(time.size() - drop);
        return;
    }
    drop -= time.size();
    time.clear();
    name.resize(drop < name.size() ? name.size() - drop : 0);
}
