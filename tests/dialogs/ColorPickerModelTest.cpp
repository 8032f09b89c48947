// Where the colour picker's entries lie, what a point or a colour means, and
// the keyboard's ring of entries.
#include "dialogs/ColorPickerModel.h"

#include <gtest/gtest.h>

namespace {

// Texts 60 x 13 in a frame of 2: the default entry is 23 high, the cells 90.
ColorPickerModel LaidOut(bool hasDefault, bool hasCustom)
{
    ColorPickerModel model(hasDefault, hasCustom);
    // The pixel numbers in the tests follow from these sizes: the default entry runs from 2 to 25,
    // the cells from 25 to 115 and the custom entry from 115 to 138.
    model.Layout({ 60, 13 }, { 2, 2 });
    return model;
}

TEST(ColorPickerModelTest, LayoutStacksTheEntriesInsideTheFrame)
{
    const ColorPickerModel both = LaidOut(true, true);
    EXPECT_EQ(both.DefaultRect().top, 2);
    EXPECT_EQ(both.DefaultRect().bottom, 2 + 23);
    EXPECT_EQ(both.CellsRect().top, 25);
    // Eight columns of 18 pixels make 144; the five rows of 18 below make the height of 90.
    EXPECT_EQ(both.CellsRect().right - both.CellsRect().left, 144);
    EXPECT_EQ(both.CellsRect().bottom, 25 + 5 * 18);
    EXPECT_EQ(both.CustomRect().bottom, 115 + 23);
    EXPECT_EQ(both.WindowSize().cx, 144 + 4);
    EXPECT_EQ(both.WindowSize().cy, 138 + 2);

    const ColorPickerModel cellsOnly = LaidOut(false, false);
    EXPECT_EQ(cellsOnly.CellsRect().top, 2) << "no default entry: the cells start at the top";
    EXPECT_EQ(cellsOnly.WindowSize().cy, 2 + 90 + 2);

    // The entry takes 10 pixels more than its text both ways: 13 becomes 23 in height, 200 becomes
    // 210 in width. That leaves 66 pixels beside the cells, so they start at 2 + 33 = 35.
    ColorPickerModel wideText(true, true);
    wideText.Layout({ 200, 13 }, { 2, 2 });
    EXPECT_EQ(wideText.WindowSize().cx, 210 + 4) << "a text wider than the cells widens the popup";
    EXPECT_EQ(wideText.CellsRect().left, 2 + (210 - 144) / 2) << "the cells stay centred";
}

TEST(ColorPickerModelTest, HitTestNamesTheEntryUnderAPoint)
{
    const ColorPickerModel model = LaidOut(true, true);
    const int cellsLeft = model.CellsRect().left;
    // A cell's index is row * 8 + column, so one column in and one row down is 9, and the last
    // corner is 4 * 8 + 7 = 39. Left and top edges belong to a cell, right edges do not: offset 7
    // * 18 + 17 = 143 still hits cell 7, while offset 144 hits nothing.
    struct Case {
        POINT point;
        int entry;
    } cases[] = {
        { { 10, 10 }, kDefaultEntry },
        { { cellsLeft + 1, 26 }, 0 },
        { { cellsLeft + 7 * 18 + 17, 26 }, 7 },
        { { cellsLeft + 18, 25 + 18 }, 9 },
        { { cellsLeft + 7 * 18 + 1, 25 + 4 * 18 + 1 }, 39 },
        { { 10, 120 }, kCustomEntry },
        { { cellsLeft + 144, 30 }, kNoEntry },
        { { 0, 0 }, kNoEntry },
        { { 500, 500 }, kNoEntry },
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.HitTest(c.point), c.entry) << c.point.x << "," << c.point.y;
}

TEST(ColorPickerModelTest, ChosenIndexFollowsTheColourAndThePresentEntries)
{
    // A colour found in the table gives its index, any other colour falls to the custom entry, or
    // to none where that is missing. The automatic colour falls to the custom entry too when there
    // is no default entry. COLORREF keeps red in its low byte, so 0x0000FF is red.
    struct Case {
        bool hasDefault, hasCustom;
        COLORREF color;
        int chosen;
    } cases[] = {
        { true, true, kAutomaticColor, kDefaultEntry },
        { false, true, kAutomaticColor, kCustomEntry },
        { true, true, 0x0000FF, 16 },
        { true, true, 0xFFFFFF, 39 },
        { true, true, 0x123456, kCustomEntry },
        { true, false, 0x123456, kNoEntry },
    };
    for (const Case& c : cases)
        EXPECT_EQ(LaidOut(c.hasDefault, c.hasCustom).ChosenIndexFor(c.color), c.chosen) << std::hex << c.color;
}

TEST(ColorPickerModelTest, KeyboardMovesAroundARingAndSkipsMissingEntries)
{
    // The ring runs default, 0 to 39, custom and back to default, leaving out the absent entries.
    // A delta of 8 is one row: 5 + 8 is 13, but 5 - 8 leaves the cells at the top and 35 + 8 at
    // the bottom, which lands on the neighbouring entry of the ring. With neither extra entry, 2 -
    // 8 wraps to 39.
    struct Case {
        bool hasDefault, hasCustom;
        int from, delta, to;
    } cases[] = {
        { true, true, kNoEntry, 1, kDefaultEntry },
        { true, true, kNoEntry, -1, kCustomEntry },
        { true, true, kDefaultEntry, 1, 0 },
        { true, true, kDefaultEntry, -1, kCustomEntry },
        { true, true, kCustomEntry, 1, kDefaultEntry },
        { true, true, kCustomEntry, -1, 39 },
        { true, true, 5, 8, 13 },
        { true, true, 5, -8, kDefaultEntry },
        { true, true, 35, 8, kCustomEntry },
        { true, true, 39, 1, kCustomEntry },
        { false, true, kNoEntry, 1, 0 },
        { false, true, 0, -1, kCustomEntry },
        { false, true, kCustomEntry, 1, 0 },
        { true, false, 39, 1, kDefaultEntry },
        { true, false, kDefaultEntry, -1, 39 },
        { false, false, kNoEntry, -1, 39 },
        { false, false, 2, -8, 39 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaidOut(c.hasDefault, c.hasCustom).Step(c.from, c.delta), c.to)
            << "default " << c.hasDefault << " custom " << c.hasCustom << " from " << c.from << " by " << c.delta;
    }
}

TEST(ColorPickerModelTest, TableHoldsTheFortyNamedColours)
{
    // The first and last entries are checked because a colour dropped from or added to the middle
    // would shift the last one.
    EXPECT_EQ(ColorPickerModel::Color(0).color, 0x000000u);
    EXPECT_STREQ(ColorPickerModel::Color(1).name, L"Brown");
    EXPECT_STREQ(ColorPickerModel::Color(35).name, L"Pale green ") << "the name ends with a blank";
    EXPECT_EQ(ColorPickerModel::Color(39).color, 0xFFFFFFu);
}

}  // namespace
