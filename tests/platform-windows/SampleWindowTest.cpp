// A small window built only from the layer: frame, rebar with a toolbar,
// status bar, splitter with a tree and a list, update-UI and reflection.
#include <windows.h>
#include <commctrl.h>

#include <atlapp.h>
#include <atlframe.h>
#include <atlctrls.h>
#include <atlsplit.h>

#include "Screenshot.h"
#include "TestFiles.h"
#include "TestResources.h"
#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

// Custom draw notifications go to the parent, here the splitter, which reflects them back;
// alternate map 1 of CCustomDraw is the one that takes the reflected form.
class SampleTree : public CWindowImpl<SampleTree, CTreeViewCtrl>, public CCustomDraw<SampleTree> {
public:
    DECLARE_WND_SUPERCLASS(L"ConvologSampleTree", CTreeViewCtrl::GetWndClassName())
    BEGIN_MSG_MAP(SampleTree)
        CHAIN_MSG_MAP_ALT(CCustomDraw<SampleTree>, 1)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()
    DWORD OnPrePaint(int, LPNMCUSTOMDRAW) { return CDRF_NOTIFYITEMDRAW; }
    // Called because OnPrePaint asked for CDRF_NOTIFYITEMDRAW. The cast holds because a tree view
    // sends the larger NMTVCUSTOMDRAW.
    DWORD OnItemPrePaint(int, LPNMCUSTOMDRAW draw) {
        reinterpret_cast<LPNMTVCUSTOMDRAW>(draw)->clrText = RGB(200, 0, 0);
        return CDRF_NEWFONT;
    }
};

// Reflection stands before the base class map, so the tree sees its own notifications first and
// the rest go on to the base class.
class SampleSplitter : public CSplitterWindowImpl<SampleSplitter> {
public:
    DECLARE_WND_CLASS_EX(L"ConvologSampleSplitter", CS_DBLCLKS, COLOR_WINDOW)
    BEGIN_MSG_MAP(SampleSplitter)
        REFLECT_NOTIFICATIONS()
        CHAIN_MSG_MAP(CSplitterWindowImpl<SampleSplitter>)
    END_MSG_MAP()
};

class SampleFrame : public CFrameWindowImpl<SampleFrame>, public CUpdateUI<SampleFrame> {
public:
    DECLARE_FRAME_WND_CLASS(L"ConvologSampleFrame", IDR_SAMPLE)
    BEGIN_UPDATE_UI_MAP(SampleFrame)
        UPDATE_ELEMENT(ID_SAMPLE_FIRST, UPDUI_TOOLBAR)
        UPDATE_ELEMENT(ID_SAMPLE_THIRD, UPDUI_TOOLBAR)
    END_UPDATE_UI_MAP()
    BEGIN_MSG_MAP(SampleFrame)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        CHAIN_MSG_MAP(CUpdateUI<SampleFrame>)
        CHAIN_MSG_MAP(CFrameWindowImpl<SampleFrame>)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) {
        HWND toolBar = CreateSimpleToolBarCtrl(m_hWnd, IDR_SAMPLE, FALSE, ATL_SIMPLE_TOOLBAR_PANE_STYLE | TBSTYLE_LIST);
        images.Create(16, 16, ILC_COLOR32, 0, 1);
        for (int icon : { 32516, 32515, 32514 })  // information, exclamation, question
            images.AddIcon(LoadIconW(nullptr, MAKEINTRESOURCEW(icon)));
        CToolBarCtrl(toolBar).SetImageList(images);
        // The rebar must exist before a band can be added. It takes the frame's m_hWndToolBar, and
        // the toolbar becomes its child.
        CreateSimpleReBar(ATL_SIMPLE_REBAR_NOBORDER_STYLE);
        AddSimpleReBarBand(toolBar, nullptr, TRUE);
        CreateSimpleStatusBar(L"3 items in history");
        UIAddToolBar(toolBar);
        UISetCheck(ID_SAMPLE_FIRST, 1);
        UIEnable(ID_SAMPLE_THIRD, FALSE);
        // UISetCheck and UIEnable record state in the update-UI map; this call carries it to the
        // toolbar registered by UIAddToolBar.
        UIUpdateToolBar();

        // The frame's layout stretches m_hWndClient over the space the bars leave, so the default
        // rectangle is only temporary.
        m_hWndClient = splitter.Create(m_hWnd, rcDefault, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN);
        tree.Create(splitter, rcDefault, nullptr, WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS,
                    WS_EX_CLIENTEDGE, 115U);
        HTREEITEM contacts = tree.InsertItem(L"Contacts", TVI_ROOT, TVI_LAST);
        for (const wchar_t* name : { L"alice", L"bob", L"carol" }) tree.InsertItem(name, contacts, TVI_LAST);
        // An item without children can't be expanded, so this follows the inserts.
        tree.Expand(contacts);
        list.Create(splitter, rcDefault, nullptr, WS_CHILD | WS_VISIBLE | LVS_REPORT, WS_EX_CLIENTEDGE, 116U);
        // Check boxes are state images that this style brings in, so it has to be set before
        // SetCheckState.
        list.SetExtendedListViewStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, L"Message", LVCFMT_LEFT, 300);
        list.InsertItem(0, L"Hello there");
        list.InsertItem(1, L"See you tomorrow");
        list.SetCheckState(1, TRUE);
        splitter.m_cxyMin = 100;
        splitter.SetSplitterPanes(tree, list);
        return 0;
    }
    // The toolbar uses the image list without owning it. This runs after the frame's last message,
    // when the toolbar is already destroyed.
    void OnFinalMessage(HWND) override { images.Destroy(); }

    CImageList images;
    SampleSplitter splitter;
    SampleTree tree;
    CListViewCtrl list;
};

class SampleWindowTest : public WindowTest {
protected:
    // The frame is a top-level window and not a child of the host, so a failure picture has to
    // name it.
    HWND PicturedWindow() const override { return frame; }
    SampleFrame frame;
};

TEST_F(SampleWindowTest, SampleWindowShowsTheLayerWorkingTogether) {
    RECT at = { 30, 30, 630, 430 };
    ASSERT_NE(frame.CreateEx(nullptr, at), nullptr);
    frame.ShowWindow(SW_SHOW);
    // Sizes the splitter to the client area before the position is set, because the splitter's
    // width limits the position.
    frame.UpdateLayout();
    frame.splitter.SetSplitterPos(180);
    frame.SetForegroundWindow();
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpMessages();
    Sleep(200);
    PumpMessages();

    EXPECT_TRUE(frame.list.GetCheckState(1));
    // m_hWndToolBar holds the rebar, so the toolbar is reached as its first child.
    EXPECT_TRUE(CToolBarCtrl(::GetWindow(frame.m_hWndToolBar, GW_CHILD)).IsButtonChecked(ID_SAMPLE_FIRST));
    const std::wstring path = ScreenshotPath(L"SampleWindow");
    ASSERT_TRUE(SaveWindowScreenshot(frame, path));
    EXPECT_GT(ReadWholeFile(path).size(), 1000u);
    // The window must be gone before the fixture destroys its C++ object.
    frame.DestroyWindow();
}

}  // namespace
