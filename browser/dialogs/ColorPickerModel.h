// What the colour picker popup knows without a window: its forty colours,
// where its entries lie, which entry a point or a colour means, and how the
// keyboard moves from entry to entry.
#pragma once

#include <windows.h>

// The colour that stands for "automatic" (the button shows its default colour).
constexpr COLORREF kAutomaticColor = 0xFF000000;

struct PickerColor {
    COLORREF color;
    const wchar_t* name;
};

// The entries of the popup: a colour cell is its index 0..39.
enum PickerEntry : int {
    kNoEntry = -1,
    kCustomEntry = -2,   // "More Colors..."
    kDefaultEntry = -3,  // "Automatic"
};

class ColorPickerModel {
public:
    static constexpr int kColumns = 8;
    static constexpr int kCount = 40;
    static constexpr int kRows = (kCount + kColumns - 1) / kColumns;
    static constexpr int kCellSize = 18;
    // Space around a text entry's text: an outer margin of 2 and an inner one of 3.
    static constexpr int kTextPadding = 3 + 2;

    static const PickerColor& Color(int index);

    ColorPickerModel(bool hasDefaultEntry, bool hasCustomEntry);

    // Places the three areas for texts of the given largest extent, inside
    // a frame of the given edge widths; then WindowSize is the popup's size.
    void Layout(SIZE largestText, SIZE edge);

    int HitTest(POINT point) const;
    // The entry drawn as showing the colour.
    int ChosenIndexFor(COLORREF color) const;
    // The entry the keyboard reaches from "from" by delta (±1 or ±kColumns):
    // the entries form a ring (default, cells, custom) and a missing text
    // entry is passed over in the direction of travel.
    int Step(int from, int delta) const;
    // A cell index past the last cell means the custom entry.
    static int Normalize(int index) { return index >= kCount ? kCustomEntry : index; }

    RECT EntryRect(int index) const;
    bool IsTextEntry(int index) const { return index == kDefaultEntry || index == kCustomEntry; }
    bool HasEntry(int index) const;

    const RECT& DefaultRect() const { return mDefault; }
    const RECT& CellsRect() const { return mCells; }
    const RECT& CustomRect() const { return mCustom; }
    SIZE WindowSize() const { return mWindowSize; }

private:
    int RingNeighbour(int from, int delta) const;

    bool mHasDefault;
    bool mHasCustom;
    RECT mDefault = {};
    RECT mCells = {};
    RECT mCustom = {};
    SIZE mWindowSize = {};
};
