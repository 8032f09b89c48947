// The grid's scroll model: every row spans the same number of scroll units
// (the row unit, which grows to the tallest row measured and never shrinks),
// so the scroll range needs no measuring beyond the last page, and a scroll
// position names a row and a fraction of it. Pure arithmetic over a row
// count and a function that gives a row's height when it is needed.
#pragma once

#include <cstddef>
#include <functional>

class GridScroll {
public:
    // Row i's height in pixels with the font's leading, measured when stale.
    using HeightOf = std::function<int(size_t i)>;

    struct Bar {
        bool shown = false;
        int maximum = 0;
        int page = 0;
        // The position of the thumb at the bottom: the last row ends at the view's bottom.
        int LastPosition() const { return maximum - page + 1; }
    };

    static constexpr double InitialRowUnit = 500.0;

    double RowUnit() const { return mRowUnit; }
    // A row taller than the unit raises it; true when it did.
    bool RaiseRowUnit(int height);

    // The units per row the scroll bar uses for n rows: the row unit, or less
    // where n rows of it would not fit the scroll bar's int range.
    double Unit(size_t n) const;
    int Extent(size_t n) const;
    Bar BarFor(size_t n, int clientHeight, const HeightOf& heightOf) const;

    // The topmost row at a position, and its top in client pixels (0 or less).
    size_t FirstVisible(int position, size_t n) const;
    int FirstTop(int position, size_t n, size_t first, int firstHeight) const;
    // A line scroll; a page is two. firstMeasured is the first visible row's
    // measured height without leading, 0 when there is no such row.
    int LineStep(size_t n, int firstMeasured) const;

    // The position that ends row i's painting at the view's bottom edge; 0
    // when the rows down to it fit the view.
    int BottomAlignedPosition(int i, size_t n, int clientHeight, const HeightOf& heightOf) const;
    // The position that shows row i, moving as little as possible.
    int EnsureVisiblePosition(int i, int position, size_t n, int clientHeight, const HeightOf& heightOf) const;
    // What a position showed among `before` rows, once `above` rows went in
    // before them and the list holds n: the same rows at the same pixels.
    int PositionAfterRowsAbove(int position, size_t before, size_t above, size_t n) const;

    // Row i's top in client pixels, for a view whose first row is `first`.
    int RowTop(int i, size_t first, int position, size_t n, const HeightOf& heightOf) const;
    // The row under client height y, or -1.
    int HitTest(int y, size_t first, int position, size_t n, int clientHeight, const HeightOf& heightOf) const;

private:
    double mRowUnit = InitialRowUnit;
};
