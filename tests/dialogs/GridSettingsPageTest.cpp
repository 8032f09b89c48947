// The "Grid settings" page on a copy of the text styles: which backgrounds
// may change, how a message style's background spreads to its side, the font
// dialog, and the preview painted with the edited styles.
#include "dialogs/ColorButton.h"
#include "dialogs/FontColourDialog.h"

#include "common/ColorAttributes.h"

#include "MemoryIniFile.h"
#include "ModalAnswer.h"
#include "Screenshot.h"
#include "WindowTestSupport.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pixels of the window's picture that have exactly this colour.
int CountPixels(HWND window, COLORREF color)
{
    // Copies the window into a 32-bit bitmap whose memory can be read directly, which is far
    // quicker than asking GDI for each pixel.
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height stores the rows from the top down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may batch drawing calls; the bitmap's memory may be read only after the copy has really
    // been carried out.
    GdiFlush();
    int count = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    // The bitmap keeps red and blue the other way round from COLORREF: RGB(255, 0, 0) is 0x0000FF
    // as a COLORREF but 0xFF0000 here. The mask below drops the unused top byte.
    const DWORD wanted = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    for (int i = 0; i < width * height; ++i)
        count += (pixels[i] & 0xFFFFFF) == wanted;
    // A bitmap must be deselected before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return count;
}

// The page edits mStyles in place through a pointer, so the tests read results straight from it.
// mStyles is declared before mPage and so outlives it.
class GridSettingsPageTest : public WindowTest {
protected:
    void SetUp() override
    {
        mHost.SetWindowPos(nullptr, 0, 0, 420, 420, SWP_NOMOVE | SWP_NOZORDER);
        // With no stored values every read returns the default it was given, so each test starts
        // from the default styles.
        MemoryIniFile empty;
        mStyles.Load(&empty);
        mPage.Create(mHost, 0, 0, 0, 0);
        mPage.Show(SW_SHOW);
        PumpMessages();
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        mHost.SetWindowPos(nullptr, 0, 0, 480, 360, SWP_NOMOVE | SWP_NOZORDER);
    }

    // A list box does not report a selection set by LB_SETCURSEL, so the notification a user's
    // click would cause is sent by hand. Positions in the list equal the style ids.
    void Select(int position)
    {
        HWND list = mPage.GetDlgItem(IDC_STYLE_LIST);
        SendMessageW(list, LB_SETCURSEL, position, 0);
        mPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STYLE_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    }
    // What a colour button says after a choice that changed its colour.
    void ColorChosen(int buttonId, COLORREF color)
    {
        // Only the page is told: the button itself keeps its old colour, so the page has to take
        // the new one from the record.
        ColorButtonNotification record = {};
        record.hdr.hwndFrom = mPage.GetDlgItem(buttonId);
        record.hdr.idFrom = static_cast<UINT_PTR>(buttonId);
        record.hdr.code = kColorChanged;
        record.colorValid = TRUE;
        record.color = color;
        mPage.SendMessage(WM_NOTIFY, buttonId, reinterpret_cast<LPARAM>(&record));
    }
    COLORREF Background(int id) const { return mStyles[id].background; }

    ColorAttributes mStyles;
    FontColourDialog mPage{ &mStyles };
};

TEST_F(GridSettingsPageTest, OnlyTheMessageStylesLetTheirBackgroundChange)
{
    const struct {
        int position;
        bool editable;
    } cases[] = { { IncomingContactName, false }, { IncomingTimestamp, false }, { IncomingMessage, true },
                  { OutgoingMessage, true },      { ChatHeader, false } };
    for (const auto& c : cases) {
        Select(c.position);
        // Comparing with FALSE turns the BOOL, which may be any nonzero value, into a bool that
        // can be compared.
        EXPECT_EQ(::IsWindowEnabled(mPage.GetDlgItem(IDC_BACKGROUND_COLOR)) != FALSE, c.editable) << c.position;
    }
}

TEST_F(GridSettingsPageTest, MessageBackgroundSpreadsToItsSideAndShowsInThePreview)
{
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    // Read from one outgoing style but compared with three, so it relies on their default
    // backgrounds being equal.
    const COLORREF outgoingBefore = Background(OutgoingContactName);
    Select(IncomingMessage);
    ColorChosen(IDC_BACKGROUND_COLOR, red);
    for (int id : { IncomingMessage, IncomingContactName, IncomingTimestamp, ChatHeader })
        EXPECT_EQ(Background(id), red) << id;
    for (int id : { OutgoingMessage, OutgoingContactName, OutgoingTimestamp })
        EXPECT_EQ(Background(id), outgoingBefore) << id;

    Select(OutgoingMessage);
    ColorChosen(IDC_BACKGROUND_COLOR, blue);
    for (int id : { OutgoingMessage, OutgoingContactName, OutgoingTimestamp })
        EXPECT_EQ(Background(id), blue) << id;
    // The chat header follows the incoming side only; the outgoing change must not repaint it.
    EXPECT_EQ(Background(ChatHeader), red);

    // Unlike the background, a text colour stays with the one selected style, so the timestamp
    // keeps its default.
    Select(IncomingMessage);
    ColorChosen(IDC_TEXT_COLOR, RGB(0, 128, 0));
    EXPECT_EQ(mStyles[IncomingMessage].textColour, RGB(0, 128, 0));
    EXPECT_EQ(mStyles[IncomingTimestamp].textColour, DefaultColorAttributes()[IncomingTimestamp].textColour);

    mPage.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HWND preview = mPage.GetDlgItem(IDC_STYLE_PREVIEW);
    // Painting may reach the screen late, so this polls for up to ten seconds. Its result is not
    // used: the counts are taken again below, where a failure shows the actual number. Only exact
    // matches count, so smoothed text edges add nothing.
    WaitPumping([&] { return CountPixels(preview, red) > 500 && CountPixels(preview, blue) > 500; }, 10000);
    SaveWindowScreenshot(mPage, ScreenshotPath(L"GridSettingsPage.Preview"));
    EXPECT_GT(CountPixels(preview, red), 500) << "the incoming sample row in the incoming background";
    EXPECT_GT(CountPixels(preview, blue), 500) << "the outgoing sample row in the outgoing background";
}

TEST_F(GridSettingsPageTest, ChosenFontKeepsItsWholeFaceNameAndCancelKeepsTheStyle)
{
    Select(IncomingMessage);
    const std::wstring before = mStyles[IncomingMessage].font.lfFaceName;
    {
        // Must be in place before the message is sent, because the font dialog is modal and the
        // send returns only when it has closed.
        ModalAnswer answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        mPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STYLE_FONT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(mPage.GetDlgItem(IDC_STYLE_FONT)));
        EXPECT_TRUE(answer.seen());
    }
    EXPECT_EQ(std::wstring(mStyles[IncomingMessage].font.lfFaceName), before);

    // The longest face the prefix offers (Microsoft Sans Serif, 20 characters, where it is installed).
    std::wstring face;
    {
        ModalAnswer answer([&](HWND dialog) {
            HWND faces = GetDlgItem(dialog, 1136);
            const int count = static_cast<int>(SendMessageW(faces, CB_GETCOUNT, 0, 0));
            int longest = -1;
            for (int i = 0; i < count; ++i) {
                wchar_t name[LF_FACESIZE] = L"";
                // CB_GETLBTEXT copies without knowing the buffer's size, so the length is asked
                // first. LF_FACESIZE includes the terminator; a longer name is left empty and
                // never wins.
                if (SendMessageW(faces, CB_GETLBTEXTLEN, i, 0) < LF_FACESIZE)
                    SendMessageW(faces, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
                // Names that begin with @ are the variants for vertical text. Of equally long
                // names the first is kept.
                if (wcslen(name) > face.size() && name[0] != L'@') {
                    face = name;
                    longest = i;
                }
            }
            SendMessageW(faces, CB_SETCURSEL, longest, 0);
            // Setting the selection by message raises no notification, so the dialog is told of
            // the new face explicitly.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(1136, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
            KeepWindowScreenshot(dialog, L"GridSettingsPage.FontDialog");
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        mPage.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STYLE_FONT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(mPage.GetDlgItem(IDC_STYLE_FONT)));
        EXPECT_TRUE(answer.seen());
    }
    // Guards the next check: with only short faces offered, a name cut off on its way into the
    // style could go unnoticed.
    EXPECT_GE(face.size(), 16u);
    EXPECT_EQ(std::wstring(mStyles[IncomingMessage].font.lfFaceName), face);
    MemoryIniFile saved;
    mPage.Save(&saved);
    // The extra parentheses stop the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ((saved.values[{ L"Incoming messageFontParam", L"FaceName" }]), face);
}

// Dialogs receive Enter and Escape as these two commands. The page must consume them and stay
// open, since it is only a part of a larger dialog.
TEST_F(GridSettingsPageTest, EnterAndEscapeInsideThePageChangeNothing)
{
    EXPECT_EQ(mPage.SendMessage(WM_COMMAND, IDOK), 0);
    EXPECT_EQ(mPage.SendMessage(WM_COMMAND, IDCANCEL), 0);
    EXPECT_TRUE(mPage.IsWindow());
    EXPECT_TRUE(mPage.IsWindowVisible());
}

}  // namespace
