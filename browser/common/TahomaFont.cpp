#include "common/TahomaFont.h"

#include "settings/SettingNames.h"

HFONT CreateTahomaFont(LONG weight, BYTE pitchAndFamily)
{
    LOGFONTW font = {};
    font.lfHeight = -11;
    font.lfWeight = weight;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = pitchAndFamily;
    lstrcpynW(font.lfFaceName, SettingNames::DefaultFontFace, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}
