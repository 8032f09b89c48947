// The navigation panel's trees on a large history: a real dates tree with
// 10,000 chats over ten years and a real contacts tree with 2,000 contacts
// over the simulated Skype client and the real store, in a window under
// Xvfb. Each cost is printed beside its floor: the same items put into or
// taken out of a plain tree-view control, which no tree can beat.
#include <windows.h>
#include <commctrl.h>

#include "panes/DatesTreeView.h"
#include "panes/MonthNames.h"
#include "panes/UserListTreeView.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"

#include "BenchSupport.h"
#include "LocalTimes.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"

#include <atlwin.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The printed labels spell these sizes out as text ("add 10,000 chats", "delete 1,000 chats
// singly"), so a changed count needs its label changed with it.
constexpr int kChats = 10000;
constexpr int kYears = 10;
constexpr int kDeletedChats = 1000;
constexpr int kContacts = 2000;
constexpr int kGroups = 4;
constexpr int kRecentContacts = 300;

// Shared by the real trees and the plain ones, so that both draw the same lines and buttons and
// their times can be compared.
const DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASLINES |
                         TVS_LINESATROOT | TVS_HASBUTTONS | TVS_SHOWSELALWAYS;

// A host that hands the trees' notifications back to them, as the panes do.
class BenchHost : public ATL::CWindowImpl<BenchHost, ATL::CWindow, ATL::CFrameWinTraits> {
public:
    DECLARE_WND_CLASS(L"ConvologPanesBenchHost")
    BEGIN_MSG_MAP(BenchHost)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

// The plain tree is a child of the same host as the real one, so its notifications travel the same
// way. The caller destroys it.
HWND PlainTree(HWND parent)
{
    return CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, nullptr, kTreeStyle, 0, 0, 300, 600, parent, nullptr,
                           nullptr, nullptr);
}

// The control copies the text during the call, so a temporary string will do, and the cast only
// meets the field's type since inserting does not write to it. Images and parameter are named in
// the mask but stay zero.
HTREEITEM PlainInsert(HWND tree, HTREEITEM parent, const std::wstring& text, HTREEITEM after = TVI_LAST)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    return TreeView_InsertItem(tree, &insert);
}

// Opens the items of the copy that are open in the original, level by level.
void MirrorExpansion(HWND original, HTREEITEM from, HWND copy, HTREEITEM to)
{
    // Both lists of siblings are walked in step and matched by position alone, so the copy needs
    // the same items in the same order. The walk ends with the shorter list.
    for (; from != nullptr && to != nullptr;
         from = TreeView_GetNextSibling(original, from), to = TreeView_GetNextSibling(copy, to)) {
        if (!(TreeView_GetItemState(original, from, TVIS_EXPANDED) & TVIS_EXPANDED))
            continue;
        TreeView_Expand(copy, to, TVE_EXPAND);
        // Only the children of open items are visited; an item left open under a closed parent
        // stays closed in the copy.
        MirrorExpansion(original, TreeView_GetChild(original, from), copy, TreeView_GetChild(copy, to));
    }
}

// Chats in date order, a few a day, from 2016 on.
std::vector<DateRecord> Chats()
{
    std::vector<DateRecord> chats;
    for (int n = 0; n < kChats; ++n) {
        // Spreads the chats evenly, two or three to a day. Chat 5000 falls on day 5000 * 3650 /
        // 10000 = 1825 of the run, which is 1825 / 365 = 5 years on: 2021-01-01. Years count 365
        // days throughout, so February 29 does not occur.
        const int dayOfRun = n * (kYears * 365) / kChats;
        static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int year = 2016 + dayOfRun / 365;
        int month = 1;
        int day = 1 + dayOfRun % 365;
        // Takes whole months off the day of the year: day 60 becomes 29 after January and 1 after
        // February, so March 1. The month lengths add up to 365, the largest day possible, so the
        // loop ends in December at the latest.
        for (; day > kMonthDays[month - 1]; ++month)
            day -= kMonthDays[month - 1];
        wchar_t date[32];
        // The hour runs from 8 to 19 and starts over every 12 chats, so chat 5000 is at 16:20.
        // Padding with zeros gives each part a fixed place, on which the substr calls in
        // BenchDatesTree rely.
        swprintf(date, 32, L"%04d-%02d-%02d %02d:%02d:00", year, month, day, 8 + n % 12, n % 60);
        chats.push_back({n, date, L"alice, bob", n + 1});
    }
    return chats;
}

void BenchDatesTree(HWND host)
{
    const std::vector<DateRecord> chats = Chats();
    // The result is not used. Calling it here keeps any cost of a first call out of the timed
    // fill.
    MonthNames();

    DatesTreeView dates;
    dates.Create(host, ATL::CWindow::rcDefault, nullptr, kTreeStyle, WS_EX_CLIENTEDGE, 116U);
    // Creating and preparing the tree stay outside the stopwatch; only the adding of chats is
    // timed.
    dates.InitTree();
    Stopwatch fill;
    for (const DateRecord& chat : chats)
        dates.AddDate(chat);
    const double filled = fill.Seconds();

    // The floor: the same four levels put into a plain tree, the parents known,
    // and the same items opened.
    HWND plain = PlainTree(host);
    Stopwatch plainFill;
    // The chats come sorted by day, so comparing with the last year, month and day is enough to
    // know when a new parent is due, with no search. Chat 3, "2016-01-02 11:03:00", goes under
    // 2016, 01 and 02 with the text "11:03:00 alice, bob".
    std::wstring lastYear, lastMonth, lastDay;
    HTREEITEM year = nullptr, month = nullptr, day = nullptr;
    for (const DateRecord& chat : chats) {
        const std::wstring& date = chat.date;
        // The comma operator runs both steps under the if. Clearing the last month, and below it
        // the last day, forces a new child under a new parent even when the number is the same as
        // before.
        if (date.substr(0, 4) != lastYear)
            year = PlainInsert(plain, TVI_ROOT, lastYear = date.substr(0, 4)), lastMonth.clear();
        if (date.substr(5, 2) != lastMonth)
            month = PlainInsert(plain, year, lastMonth = date.substr(5, 2)), lastDay.clear();
        if (date.substr(8, 2) != lastDay)
            day = PlainInsert(plain, month, lastDay = date.substr(8, 2));
        PlainInsert(plain, day, date.substr(11) + L" " + chat.caption);
    }
    // Done before the stopwatch is read, so the floor also pays for opening what the fill left
    // open in the dates tree.
    MirrorExpansion(dates, dates.GetRootItem(), plain, TreeView_GetRoot(plain));
    const double plainFilled = plainFill.Seconds();
    PrintComparison("dates tree: add 10,000 chats", filled, "plain tree: insert the same", plainFilled);

    // Deleting the chats of the first days one by one, as removed messages do.
    std::vector<HTREEITEM> doomed;
    std::vector<HTREEITEM> plainDoomed;
    // Both trees are walked in step and their chats paired by position. The innermost loop does
    // not look at the limit, so a day is taken whole and the list may end a little above 1,000, at
    // most at 1,002. The items are gathered first because deleting during the walk would pull the
    // current item from under GetNextSiblingItem.
    for (HTREEITEM y = dates.GetRootItem(), py = TreeView_GetRoot(plain); y && doomed.size() < kDeletedChats;
         y = dates.GetNextSiblingItem(y), py = TreeView_GetNextSibling(plain, py))
        for (HTREEITEM m = dates.GetChildItem(y), pm = TreeView_GetChild(plain, py); m && doomed.size() < kDeletedChats;
             m = dates.GetNextSiblingItem(m), pm = TreeView_GetNextSibling(plain, pm))
            for (HTREEITEM d = dates.GetChildItem(m), pd = TreeView_GetChild(plain, pm);
                 d && doomed.size() < kDeletedChats; d = dates.GetNextSiblingItem(d), pd = TreeView_GetNextSibling(plain, pd))
                for (HTREEITEM c = dates.GetChildItem(d), pc = TreeView_GetChild(plain, pd); c;
                     c = dates.GetNextSiblingItem(c), pc = TreeView_GetNextSibling(plain, pc)) {
                    doomed.push_back(c);
                    plainDoomed.push_back(pc);
                }
    Stopwatch remove;
    for (HTREEITEM chat : doomed)
        dates.DeleteItemWithEmptyParents(chat);
    const double removed = remove.Seconds();
    Stopwatch plainRemove;
    // Only the chats themselves go here; the plain tree keeps the day items above them.
    for (HTREEITEM chat : plainDoomed)
        TreeView_DeleteItem(plain, chat);
    const double plainRemoved = plainRemove.Seconds();
    PrintComparison("dates tree: delete 1,000 chats singly", removed, "plain tree: delete the same", plainRemoved);

    MirrorExpansion(dates, dates.GetRootItem(), plain, TreeView_GetRoot(plain));
    Stopwatch clear;
    dates.Clear();
    const double cleared = clear.Seconds();
    Stopwatch plainClear;
    TreeView_DeleteAllItems(plain);
    const double plainCleared = plainClear.Seconds();
    PrintComparison("dates tree: clear the rest", cleared, "plain tree: delete all", plainCleared);
    DestroyWindow(plain);
    // The window has to go before the object that handles its messages leaves scope.
    dates.DestroyWindow();
}

std::wstring ContactHandle(int n)
{
    wchar_t handle[16];
    // Gives "user0007" for 7. With four digits the alphabetical order of the handles is also their
    // numeric order, as long as n stays below 10,000.
    swprintf(handle, 16, L"user%04d", n);
    return handle;
}

// 2,000 contacts in "All Contacts", each also in one of four groups; the
// first ones were last heard from on one of the last few days.
void AddContacts(const TempFolder& folder)
{
    SkypeDriver_Reset();
    SkypeDriver_SetCurrentUser(L"me", L"Myself", L"Me");
    std::vector<std::wstring> handles;
    for (int n = 0; n < kContacts; ++n) {
        handles.push_back(ContactHandle(n));
        // Display names in another order than the handles.
        const std::wstring name = L"Contact " + ContactHandle((n * 7919) % kContacts);
        // 7919 and 2000 share no factor, so each name is given out exactly once: user0001 becomes
        // "Contact user1919" and user0002 "Contact user1838".
        SkypeDriver_AddContact(handles.back().c_str(), L"", name.c_str());
    }
    // The pointers are taken after the last push_back into handles, since a growing vector moves
    // its strings and would leave earlier pointers dangling.
    std::vector<const wchar_t*> all;
    for (const std::wstring& handle : handles)
        all.push_back(handle.c_str());
    // Every fourth contact goes into the same group: "Group 2" holds user0001, user0005 and so on,
    // 500 in all.
    for (int g = 0; g < kGroups; ++g) {
        std::vector<const wchar_t*> members;
        for (int n = g; n < kContacts; n += kGroups)
            members.push_back(all[n]);
        const std::wstring name = L"Group " + std::to_wstring(g + 1);
        SkypeDriver_AddGroup(0, name.c_str(), members.data(), static_cast<int>(members.size()));
    }
    // The directory shows a group of type 2 as "All Contacts" whatever it is called here, while
    // those of type 0 keep their own names.
    SkypeDriver_AddGroup(2, L"All", all.data(), static_cast<int>(all.size()));

    LoadStoreAt(folder.file(L"history.db"));
    const double today = TodayAtNoon();
    // Goes back 0 to 11 days from today, which puts 25 of the 300 contacts on each of twelve days.
    // The store has to be loaded by now to take the messages.
    for (int n = 0; n < kRecentContacts; ++n)
        StoreFirstMessage(handles[n], today - n % 12, n + 1);
}

void BenchContactsTree(HWND host)
{
    TempFolder folder;
    AddContacts(folder);
    ISkypePtr skype = AttachSimulatedSkype();
    // Built after the contacts, the groups and the messages are in place, so that they are there
    // when it reads them.
    SkypeInfo directory(skype);

    UserListTreeView users;
    users.Create(host, ATL::CWindow::rcDefault, nullptr, kTreeStyle, WS_EX_CLIENTEDGE, 115U);
    users.InitTree();
    users.SetContacts(&directory, nullptr);
    Stopwatch fill;
    users.Fill();
    const double filled = fill.Seconds();
    // Counts tree items, group headings included, and is compared with the number of selected
    // items further down.
    const int items = static_cast<int>(TreeView_GetCount(users));

    // The floor: the same items in a plain tree, each group's names sorted beforehand.
    HWND plain = PlainTree(host);
    Stopwatch plainFill;
    // Copies up to three levels, because a child of a top item may hold children of its own.
    // Reading the texts from the real tree falls within the timed part.
    for (HTREEITEM group = users.GetRootItem(); group != nullptr; group = users.GetNextSiblingItem(group)) {
        HTREEITEM copy = PlainInsert(plain, TVI_ROOT, GetFullTreeItemText(users, group));
        for (HTREEITEM child = users.GetChildItem(group); child != nullptr; child = users.GetNextSiblingItem(child)) {
            HTREEITEM inner = PlainInsert(plain, copy, GetFullTreeItemText(users, child));
            for (HTREEITEM leaf = users.GetChildItem(child); leaf != nullptr; leaf = users.GetNextSiblingItem(leaf))
                PlainInsert(plain, inner, GetFullTreeItemText(users, leaf));
        }
    }
    const double plainFilled = plainFill.Seconds();
    char label[64];
    std::snprintf(label, sizeof label, "contacts tree: fill %d items", items);
    PrintComparison(label, filled, "plain tree: insert the same", plainFilled);

    // Selecting "All Contacts" gives every contact below it, each named by its handle.
    std::vector<GroupUser> pairs;
    Stopwatch collect;
    // "All Contacts" is found by its place, the second top item, here and in the plain tree. The
    // check for 2,000 pairs below reports when something else stands there.
    users.CollectGroupUsers(users.GetNextSiblingItem(users.GetRootItem()), pairs);
    const double collected = collect.Seconds();
    Stopwatch plainReading;
    size_t characters = 0;
    HTREEITEM allCopy = TreeView_GetNextSibling(plain, TreeView_GetRoot(plain));
    for (HTREEITEM child = TreeView_GetChild(plain, allCopy); child; child = TreeView_GetNextSibling(plain, child))
        characters += GetFullTreeItemText(plain, child).size();
    const double plainRead = plainReading.Seconds();
    PrintComparison("contacts tree: users of All Contacts", collected, "plain tree: read their texts", plainRead);
    if (pairs.size() != static_cast<size_t>(kContacts) || characters == 0)
        std::printf("unexpected: %zu users collected\n", pairs.size());

    // Every item selected (a rubber band over the whole tree), then walked as
    // the panel does after each click or key.
    for (int i = 0; i < users.Selection().Count(); ++i)
        users.SetItemSelection(i, true, CMultiSelectTreeCtrl::ByProgram);
    Stopwatch walk;
    int selected = 0;
    for (HTREEITEM item = users.GetFirstSelectedItem(); item != nullptr; item = users.GetNextSelectedItem(item))
        ++selected;
    const double walked = walk.Seconds();
    Stopwatch plainWalk;
    // Counts the second level only, without the top items, so it is just checked for not being
    // zero instead of being compared with items.
    int listed = 0;
    for (HTREEITEM item = TreeView_GetRoot(plain); item != nullptr; item = TreeView_GetNextSibling(plain, item))
        for (HTREEITEM child = TreeView_GetChild(plain, item); child; child = TreeView_GetNextSibling(plain, child))
            ++listed;
    const double plainWalked = plainWalk.Seconds();
    PrintComparison("contacts tree: walk every selected item", walked, "plain tree: walk its items", plainWalked);
    if (selected != items || listed == 0)
        std::printf("unexpected: %d of %d items selected\n", selected, items);

    Stopwatch clear;
    // All items are still selected when the tree is emptied.
    users.DeleteAllItems();
    const double cleared = clear.Seconds();
    Stopwatch plainClear;
    TreeView_DeleteAllItems(plain);
    const double plainCleared = plainClear.Seconds();
    PrintComparison("contacts tree: delete all items", cleared, "plain tree: delete all", plainCleared);

    DestroyWindow(plain);
    users.DestroyWindow();
    // Taken down from the outside in: the windows are gone, then this reference to the client is
    // dropped, then the store is unloaded while the folder with its database still exists, and the
    // simulated client is reset last.
    skype = nullptr;
    UnLoadConvologStore();
    SkypeDriver_Reset();
}

}  // namespace

int main()
{
    // COM has to run before the simulated Skype objects are made. They are locals of
    // BenchContactsTree, so they are released before CoUninitialize.
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_TREEVIEW_CLASSES};
    // Registers the tree-view class; without it the CreateWindowExW call in PlainTree could find
    // no such class.
    InitCommonControlsEx(&controls);
    BenchHost host;
    RECT area = {0, 0, 320, 640};
    host.Create(nullptr, area, L"Panes bench");
    host.ShowWindow(SW_SHOW);
    // Lets the host deal with its own first messages before anything is timed.
    PumpMessages();
    BenchDatesTree(host);
    BenchContactsTree(host);
    host.DestroyWindow();
    CoUninitialize();
    return 0;
}
