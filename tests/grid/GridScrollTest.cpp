#include "grid/GridScroll.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The height is captured by value because the callback outlives this call.
GridScroll::HeightOf Heights(int height)
{
    return [height](size_t) { return height; };
}

// Where the last row's painting ends at a position, placed as the grid draws:
// the first row at FirstTop, each next one a pixel above the previous row's
// bottom, so a row paints one pixel less than its rectangle.
int LastRowPaintedEnd(const GridScroll& scroll, int position, const std::vector<int>& heights)
{
    // Needs at least one height, and the unit that the position was made with, as FirstTop turns
    // the part of the position past the first row's start into pixels.
    size_t n = heights.size();
    size_t first = scroll.FirstVisible(position, n);
    int top = scroll.FirstTop(position, n, first, heights[first]);
    for (size_t i = first; i + 1 < n; ++i)
        top += heights[i] - 1;
    return top + heights.back() - 1;
}

std::vector<int> Repeat(std::vector<int> pattern, int times, std::vector<int> tail)
{
    std::vector<int> heights;
    for (int i = 0; i < times; ++i)
        heights.insert(heights.end(), pattern.begin(), pattern.end());
    heights.insert(heights.end(), tail.begin(), tail.end());
    return heights;
}

TEST(GridScrollTest, RowUnitGrowsToTheTallestRowOnly)
{
    GridScroll scroll;
    // 500 is already the unit, so an equal height raises nothing.
    EXPECT_FALSE(scroll.RaiseRowUnit(500));
    EXPECT_FALSE(scroll.RaiseRowUnit(0));
    EXPECT_TRUE(scroll.RaiseRowUnit(620));
    EXPECT_FALSE(scroll.RaiseRowUnit(600));
    EXPECT_DOUBLE_EQ(scroll.RowUnit(), 620.0);
}

TEST(GridScrollTest, LineStepIsAShareOfTheFirstRow)
{
    GridScroll scroll;
    // 166 is a third of the 500 units of a row, rounded down.
    EXPECT_EQ(scroll.LineStep(10, 50), 166);
    // A first row of no height, or none at all, divides by nothing.
    EXPECT_EQ(scroll.LineStep(10, 0), 16);
}

TEST(GridScrollTest, TheBarShowsOnlyWhenTheRowsOverflow)
{
    GridScroll scroll;
    EXPECT_FALSE(scroll.BarFor(0, 400, Heights(100)).shown);
    // Three rows need 300 of the 400 pixels, so no bar shows; the ten below need 1000.
    EXPECT_FALSE(scroll.BarFor(3, 400, Heights(100)).shown);
    GridScroll::Bar bar = scroll.BarFor(10, 400, Heights(100));
    EXPECT_TRUE(bar.shown);
    // 10 rows of 500 units and one more: 10 * 500 + 1.
    EXPECT_EQ(bar.maximum, 5001);
    EXPECT_LT(bar.page, bar.maximum);
}

TEST(GridScrollTest, LargeRowCountsStayInsideTheScrollRange)
{
    GridScroll scroll;
    scroll.RaiseRowUnit(1200);
    // At 1200 units a row this makes 12,000,000,000, beyond the 2,147,483,647 that an int holds,
    // so results must stay positive and still reach the last rows.
    size_t rows = 10'000'000;
    GridScroll::Bar bar = scroll.BarFor(rows, 900, Heights(60));
    ASSERT_TRUE(bar.shown);
    EXPECT_GT(bar.maximum, 0);
    EXPECT_GT(bar.page, 0);
    size_t last = scroll.FirstVisible(bar.maximum - bar.page, rows);
    EXPECT_GT(last, rows - 100);
    EXPECT_LT(last, rows);
    EXPECT_GT(scroll.LineStep(rows, 60), 0);
    EXPECT_GT(scroll.BottomAlignedPosition(static_cast<int>(rows - 1), rows, 900, Heights(60)), 0);
}

TEST(GridScrollTest, RowsOfNoHeightDivideByNothing)
{
    GridScroll scroll;
    EXPECT_FALSE(scroll.BarFor(5, 300, Heights(0)).shown);
    EXPECT_EQ(scroll.BottomAlignedPosition(4, 5, 300, Heights(0)), 0);
    EXPECT_EQ(scroll.HitTest(10, 0, 0, 5, 300, Heights(0)), -1);
}

TEST(GridScrollTest, ScrollToRowPutsItAtTheBottom)
{
    GridScroll scroll;
    EXPECT_EQ(scroll.BottomAlignedPosition(0, 20, 400, Heights(100)), 0);
    // A row 0 taller than the view: its bottom meets the view's bottom.
    int position = scroll.BottomAlignedPosition(0, 20, 400, Heights(801));
    // 250 is half a unit, so about 400 of the 801 pixels lie above the view and the other 400 fill
    // it.
    EXPECT_EQ(position, 250);
    // Row 10 of 100-pixel rows: four rows fill the view.
    position = scroll.BottomAlignedPosition(10, 20, 400, Heights(100));
    // Rows 7 to 10 paint 4 * 99 = 396 pixels, so 4 pixels of row 6 are still in view.
    EXPECT_EQ(scroll.FirstVisible(position, 20), 6u);
    // Row 10 is in view already, so the position stays. Row 2 lies above the view and is put at
    // its top: 2 * 500 = 1000.
    EXPECT_EQ(scroll.EnsureVisiblePosition(10, position, 20, 400, Heights(100)), position);
    EXPECT_EQ(scroll.EnsureVisiblePosition(2, position, 20, 400, Heights(100)), 1000);
}

TEST(GridScrollTest, TheEndShowsTheLastRowWholeWhateverTheHeights)
{
    struct Case {
        const char* what;
        std::vector<int> heights;  // with leading, as the grid measures them
        int clientHeight;
    };
    const Case cases[] = {
        {"a chat's first row after plain rows", Repeat({46}, 20, {88}), 396},
        {"a call row after chats of two rows", Repeat({88, 46}, 10, {46}), 396},
        {"a plain row after taller ones", {130, 186, 186}, 396},
        {"a plain row after a long message", {241, 106, 88}, 300},
        {"a long message last", {88, 106, 241}, 300},
        {"a last row taller than the view", Repeat({46}, 5, {500}), 396},
        {"rows as tall as the unit", Repeat({500}, 4, {500}), 691},
    };
    for (const Case& c : cases) {
        GridScroll scroll;
        size_t n = c.heights.size();
        auto heightOf = [&](size_t i) { return c.heights[i]; };
        GridScroll::Bar bar = scroll.BarFor(n, c.clientHeight, heightOf);
        ASSERT_TRUE(bar.shown) << c.what;
        // With heights 130, 186 and 186 in 396 pixels, the rows paint 129 + 185 + 185 = 499. So
        // 103 pixels of row 0 are hidden, and painting from -103 ends at 396.
        EXPECT_EQ(LastRowPaintedEnd(scroll, bar.LastPosition(), c.heights), c.clientHeight)
            << c.what << ": the thumb at the bottom";
        EXPECT_EQ(scroll.BottomAlignedPosition(static_cast<int>(n - 1), n, c.clientHeight, heightOf),
                  bar.LastPosition())
            << c.what << ": scrolling to the last row goes to the end";
    }
}

TEST(GridScrollTest, ARowThatRaisesTheUnitOnTheWayStillEndsAtTheBottom)
{
    // Measuring happens while the scroll range is worked out, and a row
    // taller than the unit raises it there.
    GridScroll scroll;
    std::vector<int> heights = Repeat({46}, 12, {88, 620});
    auto measure = [&](size_t i) {
        scroll.RaiseRowUnit(heights[i]);
        return heights[i];
    };
    GridScroll::Bar bar = scroll.BarFor(heights.size(), 396, measure);
    EXPECT_DOUBLE_EQ(scroll.RowUnit(), 620.0);
    // The range has to use the unit as raised during measuring; the 500 it began with would give
    // 7001.
    EXPECT_EQ(bar.maximum, 620 * 14 + 1);
    EXPECT_EQ(LastRowPaintedEnd(scroll, bar.LastPosition(), heights), 396);
}

TEST(GridScrollTest, HitTestAndRowTopFollowTheOverlappingRows)
{
    GridScroll scroll;
    // Rows 50 pixels high, scrolled half a row down.
    EXPECT_EQ(scroll.FirstVisible(250, 10), 0u);
    // Position 250 is half of row 0's 500 units, so half of its 50 pixels lie above the view.
    EXPECT_EQ(scroll.FirstTop(250, 10, 0, 50), -25);
    // Row 0 ends near y 25 and row 1 near y 75, so 10, 30 and 80 hit rows 0, 1 and 2, clear of the
    // shared edges.
    EXPECT_EQ(scroll.HitTest(10, 0, 250, 10, 300, Heights(50)), 0);
    EXPECT_EQ(scroll.HitTest(30, 0, 250, 10, 300, Heights(50)), 1);
    EXPECT_EQ(scroll.HitTest(80, 0, 250, 10, 300, Heights(50)), 2);
    EXPECT_EQ(scroll.HitTest(2000, 0, 250, 10, 300, Heights(50)), -1);
    EXPECT_EQ(scroll.RowTop(0, 0, 250, 10, Heights(50)), -25);
    EXPECT_EQ(scroll.RowTop(2, 0, 250, 10, Heights(50)), 25 + 49);
    EXPECT_EQ(scroll.RowTop(3, 20, 0, 10, Heights(50)), 1) << "a first row outside the list";
}

// Rows put above the view keep what it shows in the same pixels, also where
// the scroll bar's units per row shrink to keep a huge list in its range.
TEST(GridScrollTest, RowsPutAboveTheViewLeaveItsRowsInPlace)
{
    struct Case {
        size_t before, above;
        int position;
    };
    for (const Case c : { Case{ 10, 5, 1234 }, Case{ 40, 1, 0 }, Case{ 3'000'000, 1'000'000, 900'000'123 } }) {
        SCOPED_TRACE(c.before);
        GridScroll scroll;
        const size_t n = c.before + c.above;
        const int shifted = scroll.PositionAfterRowsAbove(c.position, c.before, c.above, n);
        const size_t first = scroll.FirstVisible(c.position, c.before);
        EXPECT_EQ(scroll.FirstVisible(shifted, n), first + c.above);
        EXPECT_NEAR(scroll.FirstTop(shifted, n, first + c.above, 50), scroll.FirstTop(c.position, c.before, first, 50), 1);
    }
    GridScroll scroll;
    EXPECT_EQ(scroll.PositionAfterRowsAbove(1234, 10, 5, 15), 1234 + 5 * 500) << "same units: exactly a row unit a row";
    EXPECT_EQ(scroll.PositionAfterRowsAbove(777, 10, 0, 12), 777) << "nothing above: nothing moves";
}

}  // namespace
