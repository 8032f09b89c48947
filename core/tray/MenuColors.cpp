/*
 * Shifts a colour's lightness and saturation by converting it to a packed HLS value and back.
 * HLSTransform runs the whole trip: RGBtoHLS, arithmetic on the unpacked bytes, PackHLS, then
 * HLStoRGB, which asks HueToRGB for one channel at a time. Components are cut to whole bytes on
 * the way, so even a zero change can move a channel slightly.
 */
#include "tray/MenuColors.h"

#include <algorithm>

namespace {

BYTE Hue(HLSColor hls) { return static_cast<BYTE>(hls & 0xFF); }
BYTE Lightness(HLSColor hls) { return static_cast<BYTE>((hls >> 8) & 0xFF); }
BYTE Saturation(HLSColor hls) { return static_cast<BYTE>((hls >> 16) & 0xFF); }

// Nothing is masked here: a value outside 0 to 255 would spill into the neighbouring field.
HLSColor PackHLS(int hue, int lightness, int saturation)
{
    return static_cast<HLSColor>(saturation) << 16 | static_cast<HLSColor>(lightness) << 8 | static_cast<HLSColor>(hue);
}

}  // namespace

HLSColor RGBtoHLS(COLORREF color)
{
    const float red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    const float maximum = std::max({red, green, blue}), minimum = std::min({red, green, blue});
    const float lightness = (maximum + minimum) / 510.0f;
    if (maximum == minimum)
        return PackHLS(0, static_cast<int>(lightness * 255), 0);
    // Above zero from here on, because greys have already returned; the divisions below depend on
    // that.
    const float delta = maximum - minimum;
    const float saturation = lightness <= 0.5f ? delta / (maximum + minimum) : delta / (510.0f - maximum - minimum);
    const float r = (maximum - red) / delta, g = (maximum - green) / delta, b = (maximum - blue) / delta;
    // The red case counts from 6 to stay positive: pure red gives 60 * (6 + 1 - 1) = 360, which is
    // kept and stored as 255.
    float hue = blue == maximum ? 60.0f * (4 + g - r) : green == maximum ? 60.0f * (2 + r - b) : 60.0f * (6 + b - g);
    if (hue > 360)
        hue -= 360;
    return PackHLS(static_cast<int>(hue * 255 / 360), static_cast<int>(lightness * 255),
                   static_cast<int>(saturation * 255));
}

BYTE HueToRGB(float m1, float m2, float hue)
{
    // The caller shifts the hue by at most 120 either way, so one turn brings it back: 300 + 120
    // becomes 60.
    if (hue > 360)
        hue -= 360;
    if (hue < 0)
        hue += 360;
    float value = m1;
    if (hue < 60)
        value = m1 + (m2 - m1) * hue / 60;
    else if (hue < 180)
        value = m2;
    else if (hue < 240)
        value = m1 + (m2 - m1) * (240 - hue) / 60;
    return static_cast<BYTE>(value * 255);
}

COLORREF HLStoRGB(HLSColor hls)
{
    const float hue = Hue(hls) * 360.0f / 255, lightness = Lightness(hls) / 255.0f,
                saturation = Saturation(hls) / 255.0f;
    if (saturation == 0)
        return RGB(Lightness(hls), Lightness(hls), Lightness(hls));
    const float m2 = lightness <= 0.5f ? lightness + lightness * saturation : lightness + saturation - lightness * saturation;
    const float m1 = 2 * lightness - m2;
    return RGB(HueToRGB(m1, m2, hue + 120), HueToRGB(m1, m2, hue), HueToRGB(m1, m2, hue - 120));
}

COLORREF HLSTransform(COLORREF color, int lightnessPercent, int saturationPercent)
{
    const HLSColor hls = RGBtoHLS(color);
    int lightness = Lightness(hls), saturation = Saturation(hls);
    // Moves by a share of the remaining distance, so percentages from -100 to 100 stay within a
    // byte: lightness 100 becomes 131 at +20 and 80 at -20.
    if (lightnessPercent > 0)
        lightness += (255 - lightness) * lightnessPercent / 100;
    else if (lightnessPercent < 0)
        lightness = lightness * (100 + lightnessPercent) / 100;
    if (saturationPercent < 0)
        saturation = saturation * (100 + saturationPercent) / 100;
    return HLStoRGB(PackHLS(Hue(hls), lightness, saturation));
}
