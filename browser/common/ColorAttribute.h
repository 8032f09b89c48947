// One text style of the message grid: a background, a text colour and a font.
#pragma once

#include <windows.h>

#include <string>

struct ColorAttribute {
    ColorAttribute() = default;
    ColorAttribute(int id, std::wstring name, COLORREF background, COLORREF textColour, const LOGFONTW& font,
                   bool backgroundEditable)
        : id(id), name(std::move(name)), background(background), textColour(textColour), font(font),
          backgroundEditable(backgroundEditable)
    {
    }

    int id = 0;
    // Also the name of the style's settings sections.
    std::wstring name;
    COLORREF background = 0;
    COLORREF textColour = 0;
    LOGFONTW font{};
    // Only the two message styles let the user change their background.
    bool backgroundEditable = false;
};
