/*
 * Checks that scope objects for GDI put a device context back as they found it and free what they
 * made. The fixture keeps a memory DC with the font and pen it started with, and its tests compare
 * these with what is selected after a scope has ended. The other tests need no fixture: one
 * compares an owned brush with the shared system brush, and one follows a memory picture by
 * handles copied out before it is destroyed.
 */
#include <atlgdi.h>
#include <ScopedGdi.h>

#include <gtest/gtest.h>

using namespace WTL;

namespace {

class MemoryDC : public ::testing::Test {
protected:
    CDC mDC{::CreateCompatibleDC(nullptr)};
    // Reads mDC, so it has to stay declared after it.
    HGDIOBJ mOriginalFont = ::GetCurrentObject(mDC, OBJ_FONT);
    HGDIOBJ mOriginalPen = ::GetCurrentObject(mDC, OBJ_PEN);
};

}  // namespace

TEST_F(MemoryDC, ASelectedObjectIsSwappedBackWhenTheScopeEnds)
{
    CFont font;
    LOGFONTW face = {};
    face.lfHeight = -20;
    ASSERT_FALSE(font.CreateFontIndirect(&face) == nullptr);
    CPen pen;
    pen.CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
    {
        ScopedSelectObject selectedFont(mDC, font);
        ScopedSelectObject selectedPen(mDC, pen);
        EXPECT_TRUE(selectedFont.selected());
        EXPECT_EQ(static_cast<HGDIOBJ>(font), ::GetCurrentObject(mDC, OBJ_FONT));
        EXPECT_EQ(static_cast<HGDIOBJ>(pen), ::GetCurrentObject(mDC, OBJ_PEN));
    }
    EXPECT_EQ(mOriginalFont, ::GetCurrentObject(mDC, OBJ_FONT));
    EXPECT_EQ(mOriginalPen, ::GetCurrentObject(mDC, OBJ_PEN));
    // Deselected, the font can be deleted.
    EXPECT_TRUE(font.DeleteObject());

    // Nothing is put back after a selection that failed.
    ScopedSelectObject failed(mDC, nullptr);
    EXPECT_FALSE(failed.selected());
}

TEST_F(MemoryDC, ASavedStateComesBackWhateverChangedInTheScope)
{
    mDC.SetTextColor(RGB(10, 20, 30));
    mDC.SetBkMode(OPAQUE);
    // Declared outside the scope, so the restored state has deselected the pen before its
    // destructor deletes it.
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    {
        ScopedSaveDC saved(mDC);
        mDC.SetTextColor(RGB(200, 100, 50));
        mDC.SetBkMode(TRANSPARENT);
        mDC.SelectPen(pen);
    }
    EXPECT_EQ(RGB(10, 20, 30), ::GetTextColor(mDC));
    EXPECT_EQ(OPAQUE, ::GetBkMode(mDC));
    EXPECT_EQ(mOriginalPen, ::GetCurrentObject(mDC, OBJ_PEN));
}

TEST(SysColorBrush, AnOwnerDeletesOnlyABrushOfItsOwnAndAHandleRefersToTheSystemOne)
{
    HBRUSH system = ::GetSysColorBrush(COLOR_WINDOW);
    {
        CBrushHandle handle;
        EXPECT_EQ(system, handle.CreateSysColorBrush(COLOR_WINDOW));
        CBrush owner;
        // The owner gets a separate brush of the same colour, which its destructor can delete
        // without touching the shared one.
        HBRUSH own = owner.CreateSysColorBrush(COLOR_WINDOW);
        EXPECT_NE(system, own);
        LOGBRUSH colour = {};
        ASSERT_NE(0, ::GetObjectW(own, sizeof(colour), &colour));
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), colour.lbColor);
    }
    // The system brush outlived the owner.
    LOGBRUSH after = {};
    EXPECT_NE(0, ::GetObjectW(system, sizeof(after), &after));
}

TEST(MemoryBitmapDC, APictureDrawsIntoItsOwnBitmapAndBothGoWithIt)
{
    CClientDC screen(nullptr);
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    {
        MemoryBitmapDC picture(screen, 30, 20);
        ASSERT_TRUE(picture.selected());
        bitmap = picture.bitmap();
        dc = picture;
        EXPECT_EQ(static_cast<HGDIOBJ>(bitmap), ::GetCurrentObject(picture, OBJ_BITMAP));
        BITMAP size = {};
        ASSERT_NE(0, ::GetObjectW(bitmap, sizeof(size), &size));
        EXPECT_EQ(30, size.bmWidth);
        EXPECT_EQ(20, size.bmHeight);
        ::SetPixel(picture, 29, 19, RGB(1, 2, 3));
        // (29, 19) is the last pixel of a 30 by 20 bitmap, so drawing reaches the far corner.
        EXPECT_EQ(RGB(1, 2, 3), ::GetPixel(picture, 29, 19));
    }
    // GetObjectType returns 0 for a handle that no longer names an object, which shows that both
    // were deleted.
    EXPECT_EQ(0u, ::GetObjectType(bitmap));
    EXPECT_EQ(0u, ::GetObjectType(dc));

    // Without a DC to be like, there is no bitmap to draw into.
    MemoryBitmapDC broken(nullptr, 30, 20);
    EXPECT_FALSE(broken.selected());
}
