/*
 * Creates the history window's toolbars, rebar, status bar and progress bar, and attaches them to
 * control objects that the caller supplies. The toolbars are emptied and filled from the two
 * button tables before the rebar takes them as bands, because the band widths are measured from
 * the finished buttons. The progress bar is a child of the status bar, so the status bar has to be
 * created first. Later size changes only need the progress bar placed again.
 */
#include "window/HistoryWindowBars.h"

#include "WindowResources.h"
#include "atlframe.h"

namespace {

constexpr DWORD kToolBarStyle = 0x5600194C;
constexpr DWORD kReBarStyle = 0x56002240;
constexpr DWORD kStatusBarStyle = 0x56000100;

struct ToolBarButton {
    int command;
    int icon;
    const wchar_t* text;  // also the tooltip
};
constexpr ToolBarButton kLeftButtons[] = {
    {ID_NAVIGATION, IDI_NAVIGATION, L"Navigation (Ctrl+N)"},
    {ID_FILTER, IDI_FILTER, L"Filter (Ctrl+F)"},
    {ID_SEARCH, IDI_SEARCH, L"Search (Ctrl+S)"},
};
constexpr ToolBarButton kRightButtons[] = {
    {ID_OPTIONS, IDI_OPTIONS, L"Options (Ctrl+O)"},
    {ID_HELP, IDI_HELP, L"Help (F1)"},
    {ID_ABOUT, IDI_ABOUT, L"About (Alt+?)"},
};

using FrameBase = WTL::CFrameWindowImplBase<>;

// A toolbar from the resource, without the resource's separator, its
// buttons' texts shown as tooltips only.
void CreateEmptyToolBar(HWND frame, SHToolBar& toolBar, WTL::CImageList& images)
{
    toolBar.SubclassWindow(
        FrameBase::CreateSimpleToolBarCtrl(frame, IDR_HISTORY_TOOLBAR, FALSE, kToolBarStyle, ATL_IDW_TOOLBAR));
    images.Create(16, 16, ILC_COLOR32, 0, 1);
    toolBar.SetExtendedStyle(TBSTYLE_EX_MIXEDBUTTONS);
    // Deleting a button moves the rest down by one, so index 0 is deleted until none is left.
    while (toolBar.GetButtonCount() > 0)
        toolBar.DeleteButton(0);
}

// Fills an emptied toolbar with its buttons, each icon in its image list.
template <size_t N>
void AddButtons(WTL::CToolBarCtrl& toolBar, WTL::CImageList& images, const ToolBarButton (&buttons)[N])
{
    for (const ToolBarButton& button : buttons) {
        HICON icon = static_cast<HICON>(::LoadImageW(ATL::_AtlBaseModule.GetResourceInstance(),
                                                     MAKEINTRESOURCEW(button.icon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        // The image list keeps its own copy of the icon's picture, so the icon can be destroyed
        // right after it is added.
        const int image = images.AddIcon(icon);
        ::DestroyIcon(icon);
        TBBUTTON item = {};
        item.iBitmap = image;
        item.idCommand = button.command;
        item.fsState = TBSTATE_ENABLED;
        item.fsStyle = BTNS_AUTOSIZE;
        item.iString = toolBar.AddString(button.text);
        // Inserting at the present count appends, which keeps the buttons in table order.
        toolBar.InsertButton(toolBar.GetButtonCount(), &item);
    }
    toolBar.SetImageList(images);
}

// The right edge of the last button is the width that the whole row needs: three buttons of 23
// pixels give 69. The toolbar must already have its buttons, since an empty one would ask for
// index -1.
int LastButtonRight(const WTL::CToolBarCtrl& toolBar)
{
    RECT rc = {};
    toolBar.GetItemRect(toolBar.GetButtonCount() - 1, &rc);
    return rc.right;
}

}  // namespace

// Creates no window yet. Apart from the frame handle only references are kept, so the bars and
// image lists must outlive this object.
HistoryWindowBars::HistoryWindowBars(HWND frame, SHToolBar& leftToolBar, WTL::CImageList& leftImages,
                                     SHToolBar& rightToolBar, WTL::CImageList& rightImages,
                                     CHistoryStatusBar& statusBar, WTL::CProgressBarCtrl& progressBar)
    : mFrame(frame), mLeftToolBar(leftToolBar), mLeftImages(leftImages), mRightToolBar(rightToolBar),
      mRightImages(rightImages), mStatusBar(statusBar), mProgressBar(progressBar)
{
}

HWND HistoryWindowBars::CreateToolBars()
{
    CreateEmptyToolBar(mFrame, mLeftToolBar, mLeftImages);
    CreateEmptyToolBar(mFrame, mRightToolBar, mRightImages);
    AddButtons(mLeftToolBar, mLeftImages, kLeftButtons);
    AddButtons(mRightToolBar, mRightImages, kRightButtons);

    HWND reBar = FrameBase::CreateSimpleReBarCtrl(mFrame, kReBarStyle, ATL_IDW_TOOLBAR);
    FrameBase::AddSimpleReBarBandCtrl(reBar, mLeftToolBar, 0, nullptr, TRUE, LastButtonRight(mRightToolBar) + 15);
    FrameBase::AddSimpleReBarBandCtrl(reBar, mRightToolBar, 0, nullptr, FALSE, LastButtonRight(mRightToolBar));
    WTL::CReBarCtrl bands(reBar);
    bands.LockBands(true);
    // Hiding and showing a band makes the rebar lay itself out.
    bands.ShowBand(0, FALSE);
    bands.ShowBand(0, TRUE);
    return reBar;
}

HWND HistoryWindowBars::CreateStatusBar()
{
    mStatusBar.SubclassWindow(::CreateStatusWindowW(kStatusBarStyle, L"", mFrame, ATL_IDW_STATUS_BAR));
    mStatusBar.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    return mStatusBar;
}

// Needs the status bar, whose client area gives the starting position. The bar stays hidden at
// first.
void HistoryWindowBars::CreateProgressBar()
{
    RECT bar;
    mStatusBar.GetClientRect(&bar);
    RECT at = {bar.right - 150, 2, bar.right - 50, bar.bottom - 2};
    mProgressBar.Create(mStatusBar, at, nullptr, WS_CHILD | WS_VISIBLE | PBS_SMOOTH);
    mProgressBar.ShowWindow(SW_HIDE);
}

// Keeps the bar 100 pixels wide and 30 from the right edge: in a client area of 800 by 22 it spans
// 670 to 770 across and 2 to 20 down. A call made before the progress bar exists does nothing.
void HistoryWindowBars::PlaceProgressBar()
{
    if (!mProgressBar.IsWindow())
        return;
    RECT bar;
    mStatusBar.GetClientRect(&bar);
    mProgressBar.SetWindowPos(nullptr, bar.right - 130, 2, 100, bar.bottom - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}
