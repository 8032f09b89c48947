#include "common/TahomaFont.h"

#include "settings/SettingNames.h"

LOGFONTW TahomaFont(LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily)
{
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charSet;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = pitchAndFamily;
    lstrcpynW(font.lfFaceName, SettingNames::DefaultFontFace, LF_FACESIZE);
    return font;
}

HFONT CreateTahomaFont(LONG height, LONG weight, BYTE pitchAndFamily)
{
    const LOGFONTW font = TahomaFont(height, weight, ANSI_CHARSET, pitchAndFamily);
    return CreateFontIndirectW(&font);
}
