// The colour button in a real window: what it tells its parent, choices by
// mouse and keyboard, "More Colors..." with the platform's colour dialog,
// where the popup opens and how the button draws.
#include "dialogs/ColorButton.h"

#include <windows.h>
#include <colordlg.h>

#include <functional>
#include <string>
#include <vector>

#include "ModalAnswer.h"
#include "Screenshot.h"
#include "WindowTestSupport.h"

namespace {

constexpr int kButtonId = 1021;
// Lies in the WM_APP range, so it cannot collide with a system message or with a message that a
// standard control defines for itself.
constexpr UINT kProbe = WM_APP + 1;

// The button's parent: reflects what the button needs, records what it is
// told, and runs a probe when one is posted (the picker's loop dispatches it).
class ButtonParent : public ATL::CWindowImpl<ButtonParent> {
public:
    // Values copied out of the notification record, because the record belongs to the sender and
    // need not outlive the WM_NOTIFY call.
    struct Notice {
        UINT code;
        COLORREF color;
        BOOL valid;
    };

    // The order matters. OnNotify sees WM_NOTIFY first and keeps the colour notices. WM_COMMAND
    // has no handler here, so the reflection macro hands it back to the button, and that is how
    // Click() reaches it.
    BEGIN_MSG_MAP(ButtonParent)
        MESSAGE_HANDLER(kProbe, OnProbe)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    std::vector<Notice> notices;
    // Stays set until the next WhileOpen() replaces it.
    std::function<void()> probe;

    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Notice& n : notices)
            codes.push_back(n.code);
        return codes;
    }

private:
    LRESULT OnNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& handled)
    {
        // Other controls' notifications share only the leading header, so the fields behind it may
        // be read only after the id and code have matched. The range check needs the picker's
        // codes to lie between kColorChanged and kPickerCancelled.
        const auto* record = reinterpret_cast<const ColorButtonNotification*>(lParam);
        if (record->hdr.idFrom == kButtonId && record->hdr.code >= kColorChanged &&
            record->hdr.code <= kPickerCancelled) {
            EXPECT_EQ(static_cast<int>(wParam), kButtonId);
            notices.push_back({ record->hdr.code, record->color, record->colorValid });
            return 0;
        }
        return ReflectNotifications(uMsg, wParam, lParam, handled);
    }
    LRESULT OnProbe(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (probe)
            probe();
        return 0;
    }
};

// Posts to the thread, not to a window. DispatchMessage has no window procedure to call for such a
// message, so the key counts only if the picker's loop looks at it itself.
void PostKey(WPARAM key)
{
    PostThreadMessageW(GetCurrentThreadId(), WM_KEYDOWN, key, 0);
}

// Posted messages keep their order. The keys must be queued before Click(), which returns only
// once the picker has ended.
void PostKeys(const std::vector<WPARAM>& keys)
{
    for (WPARAM key : keys)
        PostKey(key);
}

// Finds the popup by its window class; null means that no picker is open.
HWND OpenPicker()
{
    return FindWindowW(L"ColorPicker", nullptr);
}

// The centre of a cell, in popup client coordinates, from the popup's size:
// the cells are 8 x 18 wide, centred, and lie between the two text entries.
POINT CellCentre(HWND popup, int index, bool hasDefault, bool hasCustom)
{
    RECT client;
    GetClientRect(popup, &client);
    const int edgeX = GetSystemMetrics(SM_CXEDGE);
    const int edgeY = GetSystemMetrics(SM_CYEDGE);
    const int texts = (hasDefault ? 1 : 0) + (hasCustom ? 1 : 0);
    // What the frame and five rows of 18 leave is shared by the text entries. With edges of 2,
    // both entries and a client height of 134, that is (134 - 4 - 90) / 2 = 20.
    const int textHeight = texts == 0 ? 0 : (client.bottom - 2 * edgeY - 5 * 18) / texts;
    const int cellsLeft = (client.right - 144) / 2;
    const int cellsTop = edgeY + (hasDefault ? textHeight : 0);
    (void)edgeX;
    // Eight cells make a row, so index 16 is column 0 of row 2. With a text height of 20 and edges
    // of 2 its centre lies at y = 22 + 36 + 9 = 67.
    return { cellsLeft + (index % 8) * 18 + 9, cellsTop + (index / 8) * 18 + 9 };
}

// Nests a real push button in ButtonParent and that in the host window, so clicks and notices take
// the path they take in a dialog.
class ColorButtonTest : public WindowTest {
protected:
    void SetUp() override
    {
        SetCursorPos(0, 0);  // no real mouse move lands on the popup
        RECT area = { 10, 10, 300, 200 };
        mParent.Create(mHost, area, L"", WS_CHILD | WS_VISIBLE);
        HWND push = CreateWindowExW(0, L"BUTTON", L"Button1", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 20,
                                    20, 75, 23, mParent, reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
        // A failed assertion in SetUp makes the test framework skip the test body, so no test runs
        // with an unattached button.
        ASSERT_TRUE(mButton.SubclassWindow(push));
        PumpMessages();
    }

    // Clicks the button as its parent sees a click, after posting what the
    // picker's loop will read.
    void Click()
    {
        // Sent, not posted: the call comes back after the reflected click has been handled,
        // including the picker's whole run.
        mParent.SendMessage(WM_COMMAND, MAKEWPARAM(kButtonId, BN_CLICKED), reinterpret_cast<LPARAM>(mButton.m_hWnd));
        PumpMessages();
    }

    // Posts a probe that runs while the picker is open.
    void WhileOpen(std::function<void()> probe)
    {
        // The function is stored before its message is posted. Probes capture the test's locals by
        // reference, so Click() or PumpMessages() must run them before those locals go out of
        // scope.
        mParent.probe = std::move(probe);
        mParent.PostMessage(kProbe);
    }

    ButtonParent mParent;
    CColorButton mButton;
};

// The complete notice sequences for the three outcomes. They are compared as whole vectors, so a
// missing, repeated or reordered notice fails. A change is announced before kPickerClosed, and the
// last code says whether the user chose.
const std::vector<UINT> kChanged = { kPickerOpening, kColorChanged, kPickerClosed, kPickerChose };
const std::vector<UINT> kChoseSame = { kPickerOpening, kPickerClosed, kPickerChose };
const std::vector<UINT> kCancelled = { kPickerOpening, kPickerClosed, kPickerCancelled };

TEST_F(ColorButtonTest, ClickOnACellChangesTheColourAndSaysSo)
{
    // Colours are written as COLORREF, with red in the lowest byte: 0x0000FF is red. Starting from
    // black makes choosing red a real change.
    mButton.SetColor(0x000000);
    // ASSERT_NE inside the lambda leaves only the lambda, so this flag tells the test whether the
    // probe found the popup.
    bool sawPopup = false;
    WhileOpen([&] {
        HWND popup = OpenPicker();
        ASSERT_NE(popup, nullptr);
        sawPopup = true;
        // With the capture the popup also receives mouse messages from outside its own area, which
        // it needs to notice a click elsewhere.
        EXPECT_EQ(GetCapture(), popup);
        SaveWindowScreenshot(popup, ScreenshotPath(L"ColorButton.PickerOpen"));
        const POINT red = CellCentre(popup, 16, true, true);
        PostMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(red.x, red.y));
        PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(red.x, red.y));
    });
    Click();
    EXPECT_TRUE(sawPopup);
    EXPECT_EQ(mParent.Codes(), kChanged);
    EXPECT_EQ(mButton.GetColor(), 0x0000FFu);
    EXPECT_EQ(mParent.notices[0].color, 0x000000u) << "the opening carries the colour before";
    for (size_t i = 1; i < mParent.notices.size(); ++i)
        EXPECT_EQ(mParent.notices[i].color, 0x0000FFu) << "every notice after the choice carries the new one";
    for (const auto& notice : mParent.notices)
        EXPECT_EQ(notice.valid, TRUE);
    EXPECT_EQ(OpenPicker(), nullptr) << "the popup and its class are gone";
}

// A choice equal to the present colour still ends with kPickerChose, but kColorChanged is left
// out. No mouse move is posted here: the release alone picks the cell.
TEST_F(ColorButtonTest, ChoosingTheCurrentColourSendsNoChange)
{
    mButton.SetColor(0x0000FF);
    WhileOpen([&] {
        HWND popup = OpenPicker();
        ASSERT_NE(popup, nullptr);
        const POINT red = CellCentre(popup, 16, true, true);
        PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(red.x, red.y));
    });
    Click();
    EXPECT_EQ(mParent.Codes(), kChoseSame);
    EXPECT_EQ(mButton.GetColor(), 0x0000FFu);
}

TEST_F(ColorButtonTest, EscapeRightClickOrAClickOutsideEndWithoutAChoice)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> end;
    } cases[] = {
        { "escape", [](HWND) { PostKey(VK_ESCAPE); } },
        { "enter with nothing hot", [](HWND) { PostKey(VK_RETURN); } },
        { "right click", [](HWND popup) { PostMessageW(popup, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 50)); } },
        { "click outside", [](HWND popup) {
             // A move inside the popup comes first, so the release outside must be judged by its
             // own position and not by what was last hot.
             PostMessageW(popup, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
             // Each -40 is packed as the 16-bit value 0xFFD8, so the popup must read the
             // coordinates as signed to see a point outside itself.
             PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(-40, -40));
         } },
    };
    for (const Case& c : cases) {
        // All cases share one parent; without this the codes of earlier cases would be compared
        // too.
        mParent.notices.clear();
        mButton.SetColor(0x00FF00);
        WhileOpen([&] { c.end(OpenPicker()); });
        Click();
        EXPECT_EQ(mParent.Codes(), kCancelled) << c.name;
        EXPECT_EQ(mButton.GetColor(), 0x00FF00u) << c.name;
    }
}

// The ring is the default entry if present, the cells, then "More Colors...". From nothing hot,
// Right enters at the front and Left at the back, so Left twice gives the last cell, white. Down
// moves by a row: cell 0, 8, 16, which is red. Up from the first cell wraps to the bottom entry,
// and Left from there is white again.
TEST_F(ColorButtonTest, KeyboardWalksTheRingAndEnterChooses)
{
    struct Case {
        bool withDefault;
        std::vector<WPARAM> keys;
        COLORREF expected;
    } cases[] = {
        { true, { VK_RIGHT, VK_RETURN }, kAutomaticColor },
        { true, { VK_RIGHT, VK_RIGHT, VK_SPACE }, 0x000000 },
        { true, { VK_LEFT, VK_LEFT, VK_RETURN }, 0xFFFFFF },
        { true, { VK_RIGHT, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN }, 0x0000FF },
        { false, { VK_RIGHT, VK_RETURN }, 0x000000 },
        { false, { VK_RIGHT, VK_UP, VK_LEFT, VK_RETURN }, 0xFFFFFF },
    };
    for (const Case& c : cases) {
        mButton.SetDefaultText(c.withDefault ? L"Automatic" : L"");
        // No case expects this colour, so every choice counts as a change and kChanged holds
        // throughout.
        mButton.SetColor(0x123456);
        mParent.notices.clear();
        PostKeys(c.keys);
        Click();
        EXPECT_EQ(mButton.GetColor(), c.expected) << "case with " << c.keys.size() << " keys";
        EXPECT_EQ(mParent.Codes(), kChanged);
    }
}

TEST_F(ColorButtonTest, PickerWithoutDefaultEntryStartsWithTheCells)
{
    mButton.SetDefaultText(L"");
    mButton.SetColor(0x0000FF);
    WhileOpen([&] {
        HWND popup = OpenPicker();
        ASSERT_NE(popup, nullptr);
        SaveWindowScreenshot(popup, ScreenshotPath(L"ColorButton.PickerWithoutAutomatic"));
        // The first row of cells sits right under the frame.
        const POINT black = { CellCentre(popup, 0, false, true).x, GetSystemMetrics(SM_CYEDGE) + 2 };
        // This point is two pixels below the frame. Were the default entry still shown, it would
        // lie there and the result would not be black.
        PostMessageW(popup, WM_LBUTTONUP, 0, MAKELPARAM(black.x, black.y));
    });
    Click();
    EXPECT_EQ(mButton.GetColor(), 0x000000u);
}

// Answers the colour dialog: types the colour, then OK, or presses Cancel.
ModalAnswer AnswerColorDialog(bool ok, COLORREF color)
{
    // Captures by value, because the answer runs after this function has returned. The caller
    // keeps the returned object alive across Click().
    return ModalAnswer([ok, color](HWND dialog) {
        if (ok) {
            SetDlgItemInt(dialog, COLOR_RED, GetRValue(color), FALSE);
            SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(color), FALSE);
            SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(color), FALSE);
        }
        // Posted, so this callback returns before the dialog begins to close.
        PostMessageW(dialog, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
    });
}

TEST_F(ColorButtonTest, MoreColorsTakesTheColourDialogsChoiceOrNothingOnCancel)
{
    mButton.SetColor(0x0000FF);
    {
        ModalAnswer answer = AnswerColorDialog(true, RGB(10, 200, 30));
        // Left from nothing hot lands on "More Colors..." and Enter opens the colour dialog. The
        // answer must already exist, since Click() does not return while that dialog is up.
        PostKeys({ VK_LEFT, VK_RETURN });
        Click();
        EXPECT_TRUE(answer.seen());
    }
    EXPECT_EQ(mButton.GetColor(), RGB(10, 200, 30));
    EXPECT_EQ(mParent.Codes(), kChanged);

    mParent.notices.clear();
    {
        ModalAnswer answer = AnswerColorDialog(false, 0);
        PostKeys({ VK_LEFT, VK_RETURN });
        Click();
        EXPECT_TRUE(answer.seen());
    }
    EXPECT_EQ(mButton.GetColor(), RGB(10, 200, 30));
    // Cancelling the colour dialog cancels the picker as a whole, and the colour chosen in the
    // first half stays.
    EXPECT_EQ(mParent.Codes(), kCancelled);
}

TEST_F(ColorButtonTest, PopupNearTheScreensBottomOpensAboveTheButton)
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT button;
    mButton.GetWindowRect(&button);
    // Kept to put the host back afterwards. The move below adds the missing distance: with a work
    // area ending at 1040 and a button bottom at 300, the host goes down by 710 and the button
    // ends at 1010.
    const RECT host = [&] { RECT r; mHost.GetWindowRect(&r); return r; }();
    // Move the host so that the button lies 30 pixels above the work area's bottom.
    mHost.SetWindowPos(nullptr, host.left, host.top + (work.bottom - 30) - button.bottom, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    mButton.GetWindowRect(&button);
    RECT popup = {};
    WhileOpen([&] {
        GetWindowRect(OpenPicker(), &popup);
        PostKey(VK_ESCAPE);
    });
    Click();
    // Both rectangles compared below were taken before this move, so restoring the host does not
    // affect them.
    mHost.SetWindowPos(nullptr, host.left, host.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(popup.bottom, button.top);
    EXPECT_EQ(popup.left, button.left);
}

TEST_F(ColorButtonTest, SpaceOnTheFocusedButtonOpensThePicker)
{
    mButton.SetColor(0x000000);
    mButton.SetFocus();
    mButton.PostMessage(WM_KEYDOWN, VK_SPACE, 0);
    mButton.PostMessage(WM_KEYUP, VK_SPACE, 0xC0000001);
    // Queued behind the key release that clicks the button. PumpMessages() therefore opens the
    // picker first, and the picker's own loop finds the probe.
    WhileOpen([] { PostKey(VK_ESCAPE); });
    PumpMessages();
    EXPECT_EQ(mParent.Codes(), kCancelled);
}

TEST_F(ColorButtonTest, EnabledButtonShowsItsSwatchAndDisabledOneShowsNone)
{
    mButton.SetColor(0x0000FF);
    mButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    SaveWindowScreenshot(mButton, ScreenshotPath(L"ColorButton.Enabled"));
    RECT client;
    mButton.GetClientRect(&client);
    // A point inside the swatch of the enabled button. The same point is read again once the
    // button is disabled, with the colour unchanged, so only the enabled state can make the
    // difference.
    const POINT swatch = { client.right / 3, client.bottom / 2 };
    HDC dc = mButton.GetDC();
    EXPECT_EQ(GetPixel(dc, swatch.x, swatch.y), 0x0000FFu);
    mButton.ReleaseDC(dc);

    mButton.EnableWindow(FALSE);
    mButton.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpMessages();
    SaveWindowScreenshot(mButton, ScreenshotPath(L"ColorButton.Disabled"));
    dc = mButton.GetDC();
    EXPECT_NE(GetPixel(dc, swatch.x, swatch.y), 0x0000FFu);
    mButton.ReleaseDC(dc);
}

}  // namespace
