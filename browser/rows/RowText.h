// How rows measure and draw their texts: each text in a font made from its
// style for that one text, word-wrapped with margins of five average
// character widths on either side.
#pragma once

#include "common/ColorAttribute.h"

#include <windows.h>

#include <atlgdi.h>
#include <ScopedGdi.h>

#include <string>

// A font made from a style, selected into a device context while it lives.
class StyleFontScope {
public:
    StyleFontScope(HDC dc, const ColorAttribute& style);

private:
    WTL::CFont mFont;
    WTL::ScopedSelectObject mSelected;
};

// Draws a text in its style's font and colours.
void DrawStyledText(HDC dc, const std::wstring& text, const ColorAttribute& style, UINT format, RECT rect);
// The size the text takes wrapped in the rectangle, in the font selected in
// the device context; (0, 0) for the empty text.
SIZE GetRowTextDimensions(const std::wstring& text, HDC dc, RECT rect);
// The one-line extent of a text in a style's font.
SIZE GetStyledTextExtent(HDC dc, const std::wstring& text, const ColorAttribute& style);

// Shortens a title of name and time text, whose widths are given, to the
// width: the time text loses characters from its end first, the name only
// once the time text is gone.
void ShortenTitle(std::wstring& name, std::wstring& time, int nameWidth, int timeWidth, int width);
