// Tahoma at 11 pixels, as the navigation trees and the style preview's caption
// show it; the pitch and family are only a hint for a system without Tahoma.
// The caller owns the font.
#pragma once

#include <windows.h>

HFONT CreateTahomaFont(LONG weight, BYTE pitchAndFamily);
