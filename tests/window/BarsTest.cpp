/*
 * Drives the find and filter bars as real windows inside a visible host and checks what they
 * request from it. Tests send mouse and key messages to the controls, the bars answer with custom
 * messages to the host, and the host stores each one together with a snapshot of the bar. The
 * assertions then compare the stored requests with the input. A test that cares about the snapshot
 * must set the host's look function before it sends input.
 */
#include "common/CustomMessages.h"
#include "window/FilterDialog.h"
#include "window/FindDialog.h"

#include "Screenshot.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

void Pump() { PumpWaitingMessages(); }

// The bars' top-level window: it notes each request and what the bar held then.
class RequestsHost : public ATL::CWindowImpl<RequestsHost, ATL::CWindow, ATL::CFrameWinTraits> {
public:
    DECLARE_WND_CLASS(L"ConvologBarsHost")
    BEGIN_MSG_MAP(RequestsHost)
        MESSAGE_RANGE_HANDLER(UM_FILTER_CHANGED, UM_FIND_NEXT, OnRequest)
    END_MSG_MAP()

    struct Request {
        UINT message;
        std::wstring seen;
    };
    std::vector<Request> requests;
    // Until a test replaces it, the snapshot is an empty string.
    std::function<std::wstring()> look = [] { return std::wstring(); };

private:
    // The map sends the whole range from UM_FILTER_CHANGED to UM_FIND_NEXT here, so
    // UM_FIND_PREVIOUS must lie between those two to be recorded.
    LRESULT OnRequest(UINT message, WPARAM, LPARAM, BOOL&)
    {
        // look() runs while the request is being handled, so seen keeps the bar's state at that
        // moment, whatever later input changes.
        requests.push_back({message, look()});
        return 1;
    }
};

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RECT at = {40, 40, 560, 200};
        mHost.Create(nullptr, at, L"Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
        mFind.Create(mHost);
        mFilter.Create(mHost);
        // Both bars start 400 wide; the widening test measures its shifts from this size.
        mFind.SetWindowPos(nullptr, 0, 0, 400, 25, SWP_NOZORDER | SWP_SHOWWINDOW);
        mFilter.SetWindowPos(nullptr, 0, 40, 400, 25, SWP_NOZORDER | SWP_SHOWWINDOW);
        Pump();
    }
    void TearDown() override
    {
        // The picture has to be taken before the host is destroyed. Widening the name character by
        // character is enough for the plain ASCII names of tests.
        if (HasFailure()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            const std::string name = std::string("Bars.") + info->name();
            SaveWindowScreenshot(mHost, ScreenshotPath(std::wstring(name.begin(), name.end())));
        }
        // Destroying the host takes both bars with it.
        mHost.DestroyWindow();
    }

    static std::wstring Text(HWND hWnd)
    {
        wchar_t text[512] = L"";
        GetWindowTextW(hWnd, text, 512);
        return text;
    }
    static RECT PlaceIn(HWND bar, int id)
    {
        RECT rc;
        GetWindowRect(GetDlgItem(bar, id), &rc);
        // Maps the rectangle's two corners from screen to bar coordinates, so positions do not
        // depend on where the host stands.
        MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // Presses the middle of the control and releases there, or, with releaseInside false, drags 30
    // pixels past the lower right corner and releases outside, which should cancel the click.
    static void Click(HWND control, bool releaseInside = true)
    {
        RECT rc;
        GetClientRect(control, &rc);
        const LPARAM inside = MAKELPARAM(rc.right / 2, rc.bottom / 2);
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, inside);
        if (!releaseInside)
            SendMessageW(control, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + 30, rc.bottom + 30));
        SendMessageW(control, WM_LBUTTONUP, 0, releaseInside ? inside : MAKELPARAM(rc.right + 30, rc.bottom + 30));
        Pump();
    }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const auto& request : mHost.requests)
            messages.push_back(request.message);
        return messages;
    }
    HWND FindEdit() const { return mFind.GetDlgItem(IDC_BAR_TEXT); }
    HWND FilterEdit() const { return mFilter.GetDlgItem(IDC_BAR_TEXT); }

    RequestsHost mHost;
    FindDialog mFind;
    FilterDialog mFilter;
};

}  // namespace

TEST_F(BarsTest, FindButtonsAndEnterAskForTheNextOrPreviousMatchWithTheTextAndMaskOfThatMoment)
{
    SetWindowTextW(FindEdit(), L"hello");
    CheckDlgButton(mFind, IDC_USE_MASK, BST_CHECKED);
    // Reads the bar through its public getters each time a request arrives, as a real host would.
    mHost.look = [&] { return mFind.GetSearchText() + (mFind.UseMask() ? L"+mask" : L""); };

    Click(mFind.GetDlgItem(IDC_BAR_NEXT));
    Click(mFind.GetDlgItem(IDC_BAR_PREVIOUS));
    Click(mFind.GetDlgItem(IDC_BAR_NEXT), false);  // released outside: nothing
    // Sent straight to the edit, so no message loop turns the key into a character first.
    SendMessageW(FindEdit(), WM_KEYDOWN, VK_RETURN, 0);

    // The cancelled click leaves no entry: two clicks and Enter make three requests. The assertion
    // stops the test if the sequence differs.
    ASSERT_EQ((std::vector<UINT>{UM_FIND_NEXT, UM_FIND_PREVIOUS, UM_FIND_NEXT}), Messages());
    for (const auto& request : mHost.requests)
        EXPECT_EQ(L"hello+mask", request.seen);
    // Enter never reaches the edit.
    EXPECT_EQ(L"hello", Text(FindEdit()));
}

TEST_F(BarsTest, FindReadsAtMostNinetyNineCharactersAndClearKeepsTheLastSearchUntilTheNextFind)
{
    const std::wstring longText(150, L'x');
    SetWindowTextW(FindEdit(), longText.c_str());
    Click(mFind.GetDlgItem(IDC_BAR_NEXT));
    // Of the 150 characters in the edit, the search takes the first 99.
    EXPECT_EQ(longText.substr(0, 99), mFind.GetSearchText());

    Click(mFind.GetDlgItem(IDC_BAR_CLEAR));
    EXPECT_EQ(L"", Text(FindEdit()));
    // Still the one request from the first click, so clearing asked for nothing.
    EXPECT_EQ(1u, mHost.requests.size());
    // The getter returns the text taken at the last find, not what the edit holds now.
    EXPECT_EQ(longText.substr(0, 99), mFind.GetSearchText());

    // Only another find picks up the emptied edit.
    Click(mFind.GetDlgItem(IDC_BAR_NEXT));
    EXPECT_EQ(L"", mFind.GetSearchText());
}

TEST_F(BarsTest, FilterFollowsEveryTypedCharacterTheMaskClickAndTheClearButton)
{
    mHost.look = [&] {
        const std::wstring text = mFilter.GetFilterText();
        return text + (mFilter.UseMask() ? L"+mask" : L"");
    };
    SendMessageW(FilterEdit(), WM_CHAR, L'a', 0);
    SendMessageW(FilterEdit(), WM_CHAR, L'b', 0);
    Click(mFilter.GetDlgItem(IDC_USE_MASK));
    SendMessageW(FilterEdit(), WM_KEYDOWN, VK_HOME, 0);
    SendMessageW(FilterEdit(), WM_KEYDOWN, VK_DELETE, 0);  // Delete filters nothing
    Click(mFilter.GetDlgItem(IDC_BAR_CLEAR));

    // Two characters, the mask click and Clear make four requests; Home and Delete add none.
    ASSERT_EQ(4u, mHost.requests.size());
    for (const auto& request : mHost.requests)
        EXPECT_EQ(UM_FILTER_CHANGED, request.message);
    EXPECT_EQ(L"a", mHost.requests[0].seen);
    EXPECT_EQ(L"ab", mHost.requests[1].seen);
    EXPECT_EQ(L"ab+mask", mHost.requests[2].seen);
    // Clear empties the text but leaves the mask switched on.
    EXPECT_EQ(L"+mask", mHost.requests[3].seen);
}

TEST_F(BarsTest, WideningMovesTheRightControlsAndStretchesTheTextsButNotBelowTheFirstSize)
{
    struct Place {
        HWND bar;
        int id;
        int dxLeft;
        int dxRight;
    };
    // These places are measured at the starting width, before either bar is resized.
    const RECT findText = PlaceIn(mFind, IDC_BAR_TEXT), findNext = PlaceIn(mFind, IDC_BAR_NEXT),
               findClear = PlaceIn(mFind, IDC_BAR_CLEAR), filterText = PlaceIn(mFilter, IDC_BAR_TEXT),
               filterMask = PlaceIn(mFilter, IDC_USE_MASK);
    mFind.SetWindowPos(nullptr, 0, 0, 500, 25, SWP_NOZORDER | SWP_NOMOVE);
    mFilter.SetWindowPos(nullptr, 0, 0, 500, 25, SWP_NOZORDER | SWP_NOMOVE);
    // The bar grows from 400 to 500, so the text's right edge moves by 100 while its left edge
    // stays.
    EXPECT_EQ(findText.right + 100, PlaceIn(mFind, IDC_BAR_TEXT).right);
    EXPECT_EQ(findText.left, PlaceIn(mFind, IDC_BAR_TEXT).left);
    // Next keeps its distance from the right edge and moves along, whereas Clear below is tied to
    // the left.
    EXPECT_EQ(findNext.left + 100, PlaceIn(mFind, IDC_BAR_NEXT).left);
    EXPECT_EQ(findClear.left, PlaceIn(mFind, IDC_BAR_CLEAR).left);
    EXPECT_EQ(filterText.right + 100, PlaceIn(mFilter, IDC_BAR_TEXT).right);
    EXPECT_EQ(filterMask.left + 100, PlaceIn(mFilter, IDC_USE_MASK).left);

    // Narrower than its template, a bar keeps the template's layout.
    mFind.SetWindowPos(nullptr, 0, 0, 20, 25, SWP_NOZORDER | SWP_NOMOVE);
    // Widths of 20 and 10 are both below the template's, so the button must stand in the same
    // place for each.
    const RECT templateNext = PlaceIn(mFind, IDC_BAR_NEXT);
    mFind.SetWindowPos(nullptr, 0, 0, 10, 25, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(templateNext.left, PlaceIn(mFind, IDC_BAR_NEXT).left);
    EXPECT_GE(templateNext.left, 0);
}

TEST_F(BarsTest, TheBarsTakeTheFocusIntoTheirTexts)
{
    EXPECT_EQ(5, mFind.GetFocusOrder());
    EXPECT_EQ(4, mFilter.GetFocusOrder());
    mFilter.SetFocus();
    // Focus given to the bar itself is passed on to its edit control.
    EXPECT_EQ(FilterEdit(), GetFocus());
    mFind.SetFocus();
    EXPECT_EQ(FindEdit(), GetFocus());
    EXPECT_TRUE(mFind.IsVisible());
    mFind.ShowWindow(SW_HIDE);
    EXPECT_FALSE(mFind.IsVisible());
}

TEST_F(BarsTest, ButtonsAreFlatIconsWithAnEdgeOnlyUnderTheMouseOrWhilePressed)
{
    HWND next = mFind.GetDlgItem(IDC_BAR_NEXT);
    EXPECT_EQ(L" ", Text(next));
    RECT rc;
    GetClientRect(next, &rc);
    // Forces an immediate repaint before reading the top left pixel, since a pending paint would
    // leave the previous state's colour there.
    auto corner = [&] {
        RedrawWindow(next, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC dc = GetDC(next);
        const COLORREF colour = GetPixel(dc, 0, 0);
        ReleaseDC(next, dc);
        return colour;
    };
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), corner());
    // No button flag is set, so this is plain hovering.
    SendMessageW(next, WM_MOUSEMOVE, 0, MAKELPARAM(rc.right / 2, rc.bottom / 2));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), corner());  // raised: light top left
    SendMessageW(next, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right / 2, rc.bottom / 2));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), corner());  // sunken: dark top left
    // Kept on every run, with Next shown pressed.
    SaveWindowScreenshot(mHost, ScreenshotPath(L"FindAndFilterBars"));
    // Ends the press begun above before the window is torn down.
    SendMessageW(next, WM_LBUTTONUP, 0, MAKELPARAM(rc.right / 2, rc.bottom / 2));
}
