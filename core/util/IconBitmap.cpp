/*
 * Draws an icon over white in a memory context and hands out the bitmap.
 */
#include "util/IconBitmap.h"

#include "ScopedGdi.h"
#include "atlgdi.h"

HBITMAP IconToBitmap12(HDC dc, HICON icon)
{
    WTL::CDC memory;
    memory.CreateCompatibleDC(dc);
    WTL::CBitmap bitmap;
    // Made from dc because a fresh memory context would yield a monochrome bitmap.
    bitmap.CreateCompatibleBitmap(dc, 12, 12);
    {
        WTL::ScopedSelectObject bitmapInDc(memory, bitmap);
        RECT all{0, 0, 12, 12};
        WTL::CBrush white;
        white.CreateSolidBrush(0xFFFFFF);
        memory.FillRect(&all, white);
        memory.DrawIconEx(0, 0, icon, 12, 12);
    }
    return bitmap.Detach();
}
