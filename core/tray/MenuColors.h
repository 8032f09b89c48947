// Colours of the notification menu, made from system colours in the HLS
// model. A packed HLS value holds saturation * 65536 + lightness * 256 + hue,
// each 0 to 255.
#pragma once

#include <windows.h>

using HLSColor = DWORD;

HLSColor RGBtoHLS(COLORREF color);
COLORREF HLStoRGB(HLSColor hls);
BYTE HueToRGB(float m1, float m2, float hue);
// Lighter (positive) or darker (negative) by a percentage of the way to white
// or black; a negative saturation percentage takes colour away, a positive one
// leaves it.
COLORREF HLSTransform(COLORREF color, int lightnessPercent, int saturationPercent);
