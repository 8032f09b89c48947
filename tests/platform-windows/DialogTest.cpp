// Modal and modeless dialogs, the dialog procedure's results, and resizing.
#include <windows.h>

#include <atlwin.h>
#include <atlframe.h>

#include "TestResources.h"
#include "WindowTestSupport.h"

using namespace ATL;
using namespace WTL;

namespace {

// Checks how ATL dialogs are bound to their windows and return answers, and how a WTL resize map
// moves controls. The modal dialog notes its handle and owner during WM_INITDIALOG and then ends
// itself. The child dialog gives one answer through the message result and one directly. The
// resize fixture records where the controls stand at the first size, and its tests compare later
// positions with those.
class ModalDialog : public CDialogImpl<ModalDialog> {
public:
    enum { IDD = IDD_MODAL };

    HWND boundAtInit = nullptr;
    HWND owner = nullptr;

    BEGIN_MSG_MAP(ModalDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_ID_HANDLER(IDOK, OnOk)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        boundAtInit = m_hWnd;
        owner = GetWindow(GW_OWNER);
        // Posted and not sent, so the command arrives after WM_INITDIALOG has returned.
        PostMessage(WM_COMMAND, IDOK);  // answers itself, so no test waits for a person
        return TRUE;
    }
    LRESULT OnOk(WORD, WORD, HWND, BOOL&) {
        // 7 differs from IDOK, so the test can tell that DoModal returns this code and not the
        // button's id.
        EndDialog(7);
        return 0;
    }
};

// A modeless child dialog with answers of both kinds.
class ChildDialog : public CDialogImpl<ChildDialog> {
public:
    enum { IDD = IDD_MESSAGES };

    bool boundAtInit = false;
    // A stock brush belongs to the system and needs no deletion.
    HBRUSH brush = reinterpret_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));

    BEGIN_MSG_MAP(ChildDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_USER + 5, OnQuestion)
        MESSAGE_HANDLER(WM_CTLCOLORDLG, OnColor)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        boundAtInit = m_hWnd != nullptr;
        return TRUE;
    }
    LRESULT OnQuestion(UINT, WPARAM, LPARAM, BOOL&) { return 99; }
    // For colour messages the dialog procedure's own return value is the brush, so it cannot
    // travel through DWLP_MSGRESULT as the 99 does.
    LRESULT OnColor(UINT, WPARAM, LPARAM, BOOL&) { return reinterpret_cast<LRESULT>(brush); }
};

class DialogTest : public WindowTest {};

TEST_F(DialogTest, ModalDialogGetsItsObjectBeforeInitDialogAndReturnsTheEndCode) {
    // The owner is expected to be the active window, so one has to be active before the dialog
    // opens.
    mHost.SetActiveWindow();
    const HWND active = ::GetActiveWindow();
    ASSERT_NE(active, nullptr);
    ModalDialog dialog;
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_NE(dialog.boundAtInit, nullptr);
    EXPECT_EQ(dialog.owner, active) << "the owner defaults to the active window";
    // The object is detached again once the modal loop has ended.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(DialogTest, ModelessChildDialogAnswersThroughMessageResultOrDirectly) {
    ChildDialog dialog;
    HWND hWnd = dialog.Create(mHost);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(dialog.boundAtInit);
    EXPECT_EQ(::GetParent(hWnd), mHost.m_hWnd);
    EXPECT_EQ(dialog.SendMessage(WM_USER + 5), 99) << "through DWLP_MSGRESULT";
    EXPECT_EQ(dialog.SendMessage(WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(hWnd)),
              reinterpret_cast<LRESULT>(dialog.brush)) << "colour messages answer directly";
    // The window has to go before the dialog object leaves scope.
    dialog.DestroyWindow();
}

class ResizingBar : public CDialogImpl<ResizingBar>, public CDialogResize<ResizingBar> {
public:
    enum { IDD = IDD_RESIZE_BAR };

    // IDC_BAR_CLEAR has no entry here, so it keeps its place at each width.
    BEGIN_DLGRESIZE_MAP(ResizingBar)
        DLGRESIZE_CONTROL(IDC_BAR_EDIT, DLSZ_SIZE_X | DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_CHECK, DLSZ_MOVE_X | DLSZ_REPAINT)
        DLGRESIZE_CONTROL(IDC_BAR_NEXT, DLSZ_MOVE_X | DLSZ_REPAINT)
    END_DLGRESIZE_MAP()

    BEGIN_MSG_MAP(ResizingBar)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        CHAIN_MSG_MAP(CDialogResize<ResizingBar>)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) {
        // No gripper, but the present size is kept as the smallest one. The call belongs here
        // because it takes the controls' current places as the base for later layouts.
        DlgResize_Init(false, true, WS_CLIPCHILDREN);
        return TRUE;
    }
};

class DialogResizeTest : public WindowTest {
protected:
    void SetUp() override {
        bar.Create(mHost);
        bar.ShowWindow(SW_SHOW);
        bar.GetClientRect(&first);
        clear = Place(IDC_BAR_CLEAR);
        edit = Place(IDC_BAR_EDIT);
        check = Place(IDC_BAR_CHECK);
    }
    // Maps both corners from the screen to the bar's client area, so results do not depend on
    // where the bar stands.
    RECT Place(int id) const {
        RECT rc;
        ::GetWindowRect(bar.GetDlgItem(id), &rc);
        ::MapWindowPoints(nullptr, bar, reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    // dx counts from the first width and not from the current one: 60 followed by -40 ends 40
    // below the first width. The bar's window and client sizes must be equal for the sums to hold.
    void ResizeBy(int dx) { bar.SetWindowPos(nullptr, 0, 0, first.right + dx, first.bottom, SWP_NOZORDER | SWP_NOMOVE); }

    ResizingBar bar;
    RECT first = {};
    RECT clear = {};
    RECT edit = {};
    RECT check = {};
};

TEST_F(DialogResizeTest, WiderBarStretchesTheEditAndMovesTheRightHandControls) {
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPCHILDREN);
    ResizeBy(100);
    EXPECT_EQ(Place(IDC_BAR_EDIT).right, edit.right + 100);
    EXPECT_EQ(Place(IDC_BAR_EDIT).left, edit.left);
    EXPECT_EQ(Place(IDC_BAR_CHECK).left, check.left + 100);
    EXPECT_EQ(Place(IDC_BAR_CLEAR).left, clear.left);
}

TEST_F(DialogResizeTest, NarrowerBarKeepsItsFirstLayoutAndReportsItAsTheSmallestSize) {
    ResizeBy(60);
    // Goes from wider to too narrow, so the controls must come back to their first places and stop
    // there.
    ResizeBy(-40);
    EXPECT_EQ(Place(IDC_BAR_EDIT).right, edit.right);
    EXPECT_EQ(Place(IDC_BAR_CHECK).left, check.left);
    MINMAXINFO info = {};
    bar.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, first.right);
    EXPECT_EQ(info.ptMinTrackSize.y, first.bottom);
}

}  // namespace
