#include "util/IconBitmap.h"

HBITMAP IconToBitmap12(HDC dc, HICON icon)
{
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 12, 12);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    RECT all{0, 0, 12, 12};
    HBRUSH white = CreateSolidBrush(0xFFFFFF);
    FillRect(memory, &all, white);
    DeleteObject(white);
    DrawIconEx(memory, 0, 0, icon, 12, 12, 0, nullptr, DI_NORMAL);
    SelectObject(memory, previous);
    DeleteDC(memory);
    return bitmap;
}
