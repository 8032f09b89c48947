#include "util/IconBitmap.h"

#include "ScopedGdi.h"

HBITMAP IconToBitmap12(HDC dc, HICON icon)
{
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 12, 12);
    {
        WTL::ScopedSelectObject bitmapInDc(memory, bitmap);
        RECT all{0, 0, 12, 12};
        HBRUSH white = CreateSolidBrush(0xFFFFFF);
        FillRect(memory, &all, white);
        DeleteObject(white);
        DrawIconEx(memory, 0, 0, icon, 12, 12, 0, nullptr, DI_NORMAL);
    }
    DeleteDC(memory);
    return bitmap;
}
