/*
 * Computes where the picker's entries lie and how points, colours and arrow keys map to them.
 * Layout stacks three rectangles (default text, cells, custom text) that HitTest and EntryRect
 * read, so it has to run first. The two text entries have negative numbers and the cells count
 * from 0. An absent text entry keeps a rectangle of height 0, and Step passes over it.
 */
#include "dialogs/ColorPickerModel.h"

#include <algorithm>

namespace {

// A COLORREF holds blue, green and red from the high byte down: Orange, 0x2068FF, is red FF, green
// 68, blue 20. The order here is the order of the cells, eight to a row.
const PickerColor kColors[ColorPickerModel::kCount] = {
    { 0x000000, L"Black" },          { 0x002AA5, L"Brown" },          { 0x404000, L"Dark Olive Green" },
    { 0x005500, L"Dark Green" },     { 0x5E0000, L"Dark Teal" },      { 0x8B0000, L"Dark blue" },
    { 0x82004B, L"Indigo" },         { 0x282828, L"Dark grey" },      { 0x00008B, L"Dark red" },
    { 0x2068FF, L"Orange" },         { 0x008B8B, L"Dark yellow" },    { 0x009300, L"Green" },
    { 0x8E8E38, L"Teal" },           { 0xFF0000, L"Blue" },           { 0xC07B7B, L"Blue-grey" },
    { 0x666666, L"Grey - 40" },      { 0x0000FF, L"Red" },            { 0x5BADFF, L"Light orange" },
    { 0x32CD32, L"Lime" },           { 0x71B33C, L"Sea green" },      { 0xD4FF7F, L"Aqua" },
    { 0xC09E7D, L"Light blue" },     { 0x800080, L"Violet" },         { 0x7F7F7F, L"Grey - 50" },
    { 0xCBC0FF, L"Pink" },           { 0x00D7FF, L"Gold" },           { 0x00FFFF, L"Yellow" },
    { 0x00FF00, L"Bright green" },   { 0xD0E040, L"Turquoise" },      { 0xFFFFC0, L"Skyblue" },
    { 0x480048, L"Plum" },           { 0xC0C0C0, L"Light grey" },     { 0xE1E4FF, L"Rose" },
    { 0x8CB4D2, L"Tan" },            { 0xE0FFFF, L"Light yellow" },   { 0x98FB98, L"Pale green " },
    { 0xEEEEAF, L"Pale turquoise" }, { 0x8B8368, L"Pale blue" },      { 0xFAE6E6, L"Lavender" },
    { 0xFFFFFF, L"White" },
};

}  // namespace

const PickerColor& ColorPickerModel::Color(int index)
{
    return kColors[index];
}

ColorPickerModel::ColorPickerModel(bool hasDefaultEntry, bool hasCustomEntry)
    : mHasDefault(hasDefaultEntry), mHasCustom(hasCustomEntry)
{
}

void ColorPickerModel::Layout(SIZE largestText, SIZE edge)
{
    const int textWidth = largestText.cx + 2 * kTextPadding;
    const int textHeight = largestText.cy + 2 * kTextPadding;
    const int cellsWidth = kColumns * kCellSize;
    // The text counts only if a text entry exists. A text 150 wide needs 160 with its padding, so
    // the 144 of the cells are centred with 8 on either side.
    const int innerWidth = std::max(cellsWidth, (mHasDefault || mHasCustom) ? textWidth : 0);

    mDefault = { 0, 0, innerWidth, mHasDefault ? textHeight : 0 };
    const int cellsLeft = (innerWidth - cellsWidth) / 2;
    mCells = { cellsLeft, mDefault.bottom, cellsLeft + cellsWidth, mDefault.bottom + kRows * kCellSize };
    mCustom = { 0, mCells.bottom, innerWidth, mCells.bottom + (mHasCustom ? textHeight : 0) };
    for (RECT* area : { &mDefault, &mCells, &mCustom })
        OffsetRect(area, edge.cx, edge.cy);
    // mCustom.bottom already includes the upper edge, so only the lower one is added, while
    // innerWidth still lacks both side edges.
    mWindowSize = { innerWidth + 2 * edge.cx, mCustom.bottom + edge.cy };
}

int ColorPickerModel::HitTest(POINT point) const
{
    if (PtInRect(&mCustom, point))
        return kCustomEntry;
    if (PtInRect(&mDefault, point))
        return kDefaultEntry;
    if (!PtInRect(&mCells, point))
        return kNoEntry;
    // A point 40 right of and 20 below the corner of the cells is in row 1, column 2: index 10.
    const int row = (point.y - mCells.top) / kCellSize;
    const int column = (point.x - mCells.left) / kCellSize;
    const int index = row * kColumns + column;
    if (row < kRows && column < kColumns && index < kCount)
        return index;
    return kNoEntry;
}

int ColorPickerModel::ChosenIndexFor(COLORREF color) const
{
    if (color == kAutomaticColor && mHasDefault)
        return kDefaultEntry;
    for (int i = 0; i < kCount; ++i) {
        if (kColors[i].color == color)
            return i;
    }
    // kAutomaticColor also ends here when there is no default entry, because no cell has that
    // value.
    return mHasCustom ? kCustomEntry : kNoEntry;
}

bool ColorPickerModel::HasEntry(int index) const
{
    if (index == kDefaultEntry)
        return mHasDefault;
    if (index == kCustomEntry)
        return mHasCustom;
    return index >= 0 && index < kCount;
}

int ColorPickerModel::RingNeighbour(int from, int delta) const
{
    const bool forward = delta > 0;
    switch (from) {
    case kNoEntry:
        return forward ? kDefaultEntry : kCustomEntry;
    case kDefaultEntry:
        return forward ? 0 : kCustomEntry;
    case kCustomEntry:
        return forward ? kDefaultEntry : kCount - 1;
    default: {
        // Negative results must be caught, since they collide with the entry constants: 6 - 8 is
        // -2, the value of kCustomEntry. Going down from 35 gives 43, past the last cell.
        const int next = from + delta;
        if (next < 0)
            return kDefaultEntry;
        return next >= kCount ? kCustomEntry : next;
    }
    }
}

int ColorPickerModel::Step(int from, int delta) const
{
    // Only the first move uses the full delta. From cell 3 by -8 with neither text entry, the path
    // is default, custom, then cell 39.
    int entry = RingNeighbour(from, delta);
    // The cells always exist, so this ends within two more steps.
    while (!HasEntry(entry))
        entry = RingNeighbour(entry, delta > 0 ? 1 : -1);
    return entry;
}

RECT ColorPickerModel::EntryRect(int index) const
{
    if (index == kDefaultEntry)
        return mDefault;
    if (index == kCustomEntry)
        return mCustom;
    // Only a cell index may get here: kNoEntry would give a rectangle one cell left of the grid.
    const int left = mCells.left + (index % kColumns) * kCellSize;
    const int top = mCells.top + (index / kColumns) * kCellSize;
    return { left, top, left + kCellSize, top + kCellSize };
}
