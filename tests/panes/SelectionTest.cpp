// The multi-select tree: its selection model, and the control under mouse,
// keys and rubber band with its notifications and drawing.
#include "panes/CMultiSelectTreeCtrl.h"
#include "common/CustomMessages.h"

#include "PaneTestSupport.h"

#include <map>

namespace {

// Tests multiple selection in a tree at two levels: the selection model alone, fed invented
// handles, and then the live control under clicks, keys and drags. The fixture builds a small open
// tree, keeps each item's handle under its label, and reads the selection back as one string of
// labels. Its host window records the messages the tree sends, and that record is cleared once the
// tree is filled. The last test puts the tree inside a listening pane instead, which can veto a
// change before it is made. Handles made here from plain numbers may be compared but not given to
// a real tree.
HTREEITEM Item(int n)
{
    return reinterpret_cast<HTREEITEM>(static_cast<INT_PTR>(n));
}

}  // namespace

TEST(MultiSelection, DeletedItemsLeaveTheEntriesThePathsAndTheAnchor)
{
    MultiSelection selection;
    selection.Add(Item(1), L"G");
    selection.Add(Item(2), L"G:a");
    selection.Add(Item(3), L"G:b");
    // SetSelected takes a position counted from 0 in order of adding, so 1 and 2 mean Item(2) and
    // Item(3).
    selection.SetSelected(1, true);
    selection.SetSelected(2, true);
    // The anchor goes on the item about to be removed, so the removal has to clear it as well as
    // the entry.
    selection.SetAnchor(Item(2));

    selection.Remove(Item(2));
    EXPECT_EQ(-1, selection.IndexOf(Item(2)));
    EXPECT_EQ(nullptr, selection.Find(L"G:a"));
    EXPECT_EQ(nullptr, selection.Anchor());
    // Item(3) moves from position 2 to 1 when Item(2) goes, and its selected state has to move
    // with it.
    EXPECT_EQ(Item(3), selection.FirstSelected());
    EXPECT_EQ(nullptr, selection.NextSelected(Item(3)));
    EXPECT_EQ(nullptr, selection.NextSelected(Item(2)));  // gone: no successor

    // An item deleted and inserted again under its key is found again.
    selection.Add(Item(4), L"G:a");
    EXPECT_EQ(Item(4), selection.Find(L"G:a"));
    // Item(1) and Item(3) are left at 0 and 1, so the new entry is appended at 2 and does not take
    // the old slot.
    EXPECT_EQ(2, selection.IndexOf(Item(4)));

    // A key two items share finds the first of them still there.
    selection.Add(Item(5), L"G:b");
    EXPECT_EQ(Item(3), selection.Find(L"G:b"));
    selection.Remove(Item(3));
    // Removing one holder of a shared key must not drop the key for the other.
    EXPECT_EQ(Item(5), selection.Find(L"G:b"));
}

namespace {

// G1 (a1 a2 a3), G2 (b1 b2), G3: the groups open.
class MultiSelectTreeTest : public PaneTest {
protected:
    void SetUp() override
    {
        RECT area = {0, 0, 300, 400};
        // The button style together with lines at the root gives the top groups the expand button
        // that a test below clicks.
        tree.Create(mHost, area, nullptr, WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS, 0,
                    115U);
        tree.SetNotifyWindow(mHost);
        HTREEITEM g1 = Add(L"G1", TVI_ROOT);
        for (const wchar_t* name : {L"a1", L"a2", L"a3"})
            Add(name, g1);
        HTREEITEM g2 = Add(L"G2", TVI_ROOT);
        for (const wchar_t* name : {L"b1", L"b2"})
            Add(name, g2);
        Add(L"G3", TVI_ROOT);
        // Groups are expanded after they are filled, because an item without children cannot be
        // opened.
        tree.Expand(g1);
        tree.Expand(g2);
        // Whatever filling the tree left in the queue is handled before the record is cleared, so
        // it cannot be counted in a test.
        PumpPaneMessages();
        mHost.mSent.clear();
    }
    HTREEITEM Add(const wchar_t* text, HTREEITEM parent)
    {
        HTREEITEM item = tree.InsertItem(text, parent, TVI_LAST);
        // The label is the key, so each label may be used once per tree; a second one would
        // replace the first handle.
        items[text] = item;
        return item;
    }
    // Walks from the first selected item to the next until null. Each label is followed by a
    // space, so expected strings end in one, and an empty selection gives an empty string.
    std::wstring Selected() const
    {
        std::wstring texts;
        for (HTREEITEM item = tree.GetFirstSelectedItem(); item != nullptr; item = tree.GetNextSelectedItem(item))
            texts += ItemText(tree, item) + L" ";
        return texts;
    }
    // The label must be one that SetUp added: the map's [] would insert a null handle for an
    // unknown one.
    void ClickOn(const wchar_t* text, WPARAM keys = 0) { Click(tree, ItemPoint(tree, items[text]), keys); }
    int Notifications() const { return mHost.Count(UM_TREE_SELECTION_CHANGED); }

    CMultiSelectTreeCtrl tree;
    std::map<std::wstring, HTREEITEM> items;
};

}  // namespace

TEST_F(MultiSelectTreeTest, ClicksSelectOneAddOneOrAddARange)
{
    ClickOn(L"a2");
    EXPECT_EQ(L"a2 ", Selected());
    EXPECT_EQ(items[L"a2"], tree.GetSelectedItem());
    // Only a lower bound is checked, so the control is free to send more than one message for a
    // click.
    EXPECT_GE(Notifications(), 1);

    ClickOn(L"b2", MK_CONTROL);
    EXPECT_EQ(L"a2 b2 ", Selected());
    // Ctrl on an item that is already selected takes it out and leaves the others alone.
    ClickOn(L"a2", MK_CONTROL);
    EXPECT_EQ(L"b2 ", Selected());

    // Before any Shift key-down the range starts at the caret (b2), and
    // earlier selections stay.
    ClickOn(L"a1");
    ClickOn(L"a3", MK_CONTROL);
    // The range runs upwards here, from a3 back to a1, and picks up a2, which was not clicked.
    ClickOn(L"a1", MK_SHIFT);
    EXPECT_EQ(L"a1 a2 a3 ", Selected());

    // A range into a later group takes the groups between with their open children.
    ClickOn(L"a2");
    // Going down from a2, the rows are a3, G2 and b1, so the group's own row is selected along
    // with the items.
    ClickOn(L"b1", MK_SHIFT);
    EXPECT_EQ(L"a2 a3 G2 b1 ", Selected());

    // The record has been growing since the start of the test, so the last click is judged by the
    // increase.
    const int before = Notifications();
    ClickOn(L"G2");
    EXPECT_EQ(L"G2 ", Selected());
    EXPECT_GT(Notifications(), before);
}

TEST_F(MultiSelectTreeTest, AClickOnAnExpandButtonChangesNoSelection)
{
    ClickOn(L"b1");
    RECT row;
    TreeView_GetItemRect(tree, items[L"G1"], &row, TRUE);
    UINT flags = 0;
    // The label's rectangle leaves the button out, so the button is sought by hit testing one
    // pixel at a time, from 26 pixels left of the label up to its edge, at mid row.
    POINT button = {row.left - 26, (row.top + row.bottom) / 2};
    for (; button.x < row.left; ++button.x) {
        TVHITTESTINFO hit = {button, 0, nullptr};
        TreeView_HitTest(tree, &hit);
        // flags keeps the last answer, so the assertion after the loop fails if the search ran out
        // without meeting a button.
        if ((flags = hit.flags) & TVHT_ONITEMBUTTON)
            break;
    }
    ASSERT_TRUE(flags & TVHT_ONITEMBUTTON);
    Click(tree, button);
    EXPECT_EQ(L"b1 ", Selected());
}

TEST_F(MultiSelectTreeTest, ShiftWithArrowsSelectsFromTheAnchorAndSpaceFlipsTheCaret)
{
    ClickOn(L"b2");
    // Moving the caret from code leaves b2 selected, so caret and selection are apart when Shift
    // goes down.
    tree.Select(items[L"a1"], TVGN_CARET);
    HoldShift(true);
    // The Shift key-down is a message of its own: it sets the anchor on the caret, here a1, and
    // must come before the arrows.
    PressKey(tree, VK_SHIFT);
    for (int i = 0; i < 3; ++i)
        PressKey(tree, VK_DOWN);
    EXPECT_EQ(L"a1 a2 a3 G2 ", Selected());  // b2 went on the first Down
    EXPECT_EQ(items[L"G2"], tree.GetSelectedItem());
    HoldShift(false);

    // Without Shift the arrows only move the caret.
    PressKey(tree, VK_DOWN);
    EXPECT_EQ(L"a1 a2 a3 G2 ", Selected());
    // The caret now stands on b1, so the first space adds b1 and the second takes it out again.
    tree.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_EQ(L"a1 a2 a3 G2 b1 ", Selected());
    tree.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_EQ(L"a1 a2 a3 G2 ", Selected());
    // Three Shift+Down steps and two spaces each changed the selection, which makes at least five.
    EXPECT_GE(Notifications(), 5);
}

TEST_F(MultiSelectTreeTest, ARubberBandSelectsTheItemsItTouches)
{
    ClickOn(L"a1");
    const POINT below = {150, 390};  // under the last item
    const int midB1 = ItemPoint(tree, items[L"b1"]).y;
    const int midA3 = ItemPoint(tree, items[L"a3"]).y;
    // The band first reaches up to a3 and then shrinks to b1, so a3 and G2 must be released again,
    // and a1 from the click must go too.
    Drag(tree, below, {{20, 300}, {20, midA3}, {20, midB1}});
    EXPECT_EQ(L"b1 b2 G3 ", Selected());
    KeepScreenshot(L"Panes.MultiSelectRubberBand");

    // Drawn from the right of a label: the band takes in what it crosses and
    // lets go of what it leaves.
    RECT a1, a2;
    TreeView_GetItemRect(tree, items[L"a1"], &a1, TRUE);
    TreeView_GetItemRect(tree, items[L"a2"], &a2, TRUE);
    // The first point covers a1 to a3; the second draws the band back below a1, which leaves a2
    // and a3.
    Drag(tree, {a2.right + 20, midA3}, {{a2.left + 1, a1.top}, {a2.left + 1, a2.top + 1}});
    EXPECT_EQ(L"a2 a3 ", Selected());
    // Capture must end with the drag, or mouse input would stay bound to the tree.
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(MultiSelectTreeTest, DeletedItemsAreForgottenAndAReloadStartsEmpty)
{
    ClickOn(L"a2");
    ClickOn(L"b1", MK_CONTROL);
    HoldShift(true);
    PressKey(tree, VK_SHIFT);  // anchor on b1
    HoldShift(false);
    EXPECT_EQ(items[L"b1"], tree.FindPath(L"G2:b1"));

    // Deleting a group deletes its children as well, so b1 must lose its selection, its path and
    // the anchor without being named.
    tree.DeleteItem(items[L"G2"]);
    EXPECT_EQ(L"a2 ", Selected());
    EXPECT_EQ(nullptr, tree.FindPath(L"G2:b1"));
    EXPECT_EQ(nullptr, tree.FindPath(L"G2"));
    EXPECT_EQ(nullptr, tree.Selection().Anchor());
    // Eight items were added; G2, b1 and b2 are gone, which leaves five.
    EXPECT_EQ(5, tree.Selection().Count());

    tree.DeleteAllItems();
    EXPECT_EQ(0, tree.Selection().Count());
    // The handles kept in the map are stale from here on, so only the newly returned one is used.
    HTREEITEM again = tree.InsertItem(L"G1", TVI_ROOT, TVI_LAST);
    EXPECT_EQ(again, tree.FindPath(L"G1"));
    EXPECT_EQ(nullptr, tree.GetFirstSelectedItem());
}

TEST_F(MultiSelectTreeTest, SelectedItemsAreHighlightedAndTheCaretAloneIsNot)
{
    ClickOn(L"a1");
    ClickOn(L"a3", MK_CONTROL);
    ClickOn(L"b1", MK_CONTROL);
    ClickOn(L"b1", MK_CONTROL);  // b1 is the caret, but not selected
    ::SetFocus(tree);
    // Paints at once, so the pixels read below show this state and not an earlier one.
    tree.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    KeepScreenshot(L"Panes.MultiSelection");

    // Samples one pixel inside the label's corner, where the fill shows and not the letters.
    auto background = [&](const wchar_t* text) {
        RECT label;
        TreeView_GetItemRect(tree, items[text], &label, TRUE);
        HDC dc = GetDC(tree);
        COLORREF colour = GetPixel(dc, label.left + 1, label.top + 1);
        ReleaseDC(tree, dc);
        return colour;
    };
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), background(L"a1"));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), background(L"a3"));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), background(L"b1"));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), background(L"a2"));
}

namespace {

// A pane that records the tree's selection notifications, can refuse a
// change, and hands every other notification back to the tree.
class SelectionListener : public ATL::CWindowImpl<SelectionListener> {
public:
    // OnNotify stands before the reflection so that it hears the selection codes first; clearing
    // handled sends the other notifications on to be reflected.
    BEGIN_MSG_MAP(SelectionListener)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    struct Heard {
        UINT code;
        UINT action;
        HTREEITEM item;
        UINT state;
        bool operator==(const Heard& other) const
        {
            return code == other.code && action == other.action && item == other.item && state == other.state;
        }
    };
    std::vector<Heard> heard;
    bool refuse = false;

private:
    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& handled)
    {
        const auto* change = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (change->hdr.code != CMultiSelectTreeCtrl::kSelectionChanging &&
            change->hdr.code != CMultiSelectTreeCtrl::kSelectionChanged) {
            handled = FALSE;
            return 0;
        }
        // These values hold because the test creates the tree with id 115 and both items with the
        // parameter 42.
        EXPECT_EQ(115u, change->hdr.idFrom);
        EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), change->itemNew.stateMask);
        EXPECT_EQ(42, change->itemNew.lParam);
        heard.push_back({change->hdr.code, change->action, change->itemNew.hItem, change->itemNew.state});
        // A nonzero answer to the announcement refuses the change. After the change the answer is
        // 0 whatever refuse says.
        return change->hdr.code == CMultiSelectTreeCtrl::kSelectionChanging && refuse;
    }
};

}  // namespace

TEST_F(PaneTest, EachSelectionChangeIsAnnouncedBeforeAndAfterAndCanBeRefused)
{
    SelectionListener pane;
    RECT area = {0, 0, 300, 300};
    pane.Create(mHost, area, nullptr, WS_CHILD | WS_VISIBLE);
    CMultiSelectTreeCtrl tree;
    tree.Create(pane, area, nullptr, WS_CHILD | WS_VISIBLE, 0, 115U);
    HTREEITEM first = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"first", 0, 0, 0, 0, 42, TVI_ROOT, TVI_LAST);
    HTREEITEM second = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, L"second", 0, 0, 0, 0, 42, TVI_ROOT, TVI_LAST);
    using Heard = SelectionListener::Heard;
    const UINT on = TVIS_SELECTED;

    Click(tree, ItemPoint(tree, first));
    tree.Select(second, TVGN_CARET);
    tree.SendMessage(WM_CHAR, L' ', 0);
    tree.ClearSelection();
    // Each entry is code, action, item and new state: 1 announces and 2 reports. The action is 1
    // for the mouse, 2 for the keyboard and 0 for the call from code. Moving the caret adds no
    // entry.
    EXPECT_EQ((std::vector<Heard>{{1, 1, first, on}, {2, 1, first, on}, {1, 2, second, on}, {2, 2, second, on},
                                  {1, 0, first, 0}, {2, 0, first, 0}, {1, 0, second, 0}, {2, 0, second, 0}}),
              pane.heard);

    // A refused change is asked about and then left alone.
    pane.heard.clear();
    pane.refuse = true;
    Click(tree, ItemPoint(tree, second));
    // The question (1) is heard but no report (2) follows it.
    EXPECT_EQ((std::vector<Heard>{{1, 1, second, on}}), pane.heard);
    EXPECT_EQ(nullptr, tree.GetFirstSelectedItem());
    tree.DestroyWindow();
    pane.DestroyWindow();
}
