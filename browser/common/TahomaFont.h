// Tahoma, the browser's own face: the grid's default text styles, the
// navigation trees, the pane titles and the style preview's caption show it.
// The height is LOGFONT's: negative for the characters' height, positive for
// the cell's. The pitch and family are only a hint for a system without Tahoma.
#pragma once

#include <windows.h>

LOGFONTW TahomaFont(LONG height, LONG weight = FW_NORMAL, BYTE charSet = ANSI_CHARSET, BYTE pitchAndFamily = 0);
// The caller owns the font.
HFONT CreateTahomaFont(LONG height, LONG weight = FW_NORMAL, BYTE pitchAndFamily = 0);
