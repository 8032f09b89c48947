// Bookmarks: their settings value and title, their round trips through the
// real settings file, and what the tree's clicks, keys and menu do.
#include "panes/BookmarkFormat.h"
#include "panes/TreeViewBookMarks.h"
#include "settings/IniFile.h"
#include "common/CustomMessages.h"

#include "PaneTestSupport.h"
#include "TestFiles.h"

// A value has three parts set apart by bars: keys, ids and title. Each key and each id is closed
// by its own "!", so {k1, k2} with {5, 9} gives "k1!k2!|5!9!|", and an empty list leaves nothing
// before its bar. 2147483648 is one past the largest signed 32-bit number, so it wraps to
// -2147483648.
TEST(BookmarkFormat, ValuesHoldKeysIdsAndTitle)
{
    EXPECT_EQ(L"k1!k2!|5!9!|T", FormatBookmarkValue({L"k1", L"k2"}, {5, 9}, L"T"));
    // Ids are kept as their low 32 bits, signed, as stored files hold them.
    EXPECT_EQ(L"|-1!-2147483648!|", FormatBookmarkValue({}, {-1, 2147483648LL}, L""));

    struct Case {
        const wchar_t* value;
        bool parsed;
        std::vector<std::wstring> keys;
        std::vector<int64_t> ids;
        const wchar_t* title;
    };
    // Only the first two bars split a value, so the title may hold more of them. In "a!b|1!
    // x!-1!|t" the key b has no closing "!" and is dropped, while " x" is no number and counts as
    // 0. "||" is a valid bookmark with three empty parts, but "k!|5!" has a single bar and fails.
    const Case cases[] = {
        {L"k1!k2!|5!9!|T|x", true, {L"k1", L"k2"}, {5, 9}, L"T|x"},
        {L"a!b|1! x!-1!|t", true, {L"a"}, {1, 0, -1}, L"t"},
        {L"||", true, {}, {}, L""},
        {L"k!|5!", false, {}, {}, L""},
        {L"no bookmark", false, {}, {}, L""},
        {L"", false, {}, {}, L""},
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> keys;
        std::vector<int64_t> ids;
        std::wstring title;
        ASSERT_EQ(c.parsed, ParseBookmark(c.value, keys, ids, title)) << c.value;
        if (c.parsed) {
            EXPECT_EQ(c.keys, keys) << c.value;
            EXPECT_EQ(c.ids, ids) << c.value;
            EXPECT_EQ(c.title, title) << c.value;
        }
    }
}

TEST(BookmarkFormat, TitlesAreShortAndOnOneLine)
{
    const std::wstring sixty(60, L'x');
    struct Case {
        std::wstring title;
        std::wstring shown;
    };
    // Up to 50 units a title stays whole; a longer one becomes its first 47 units and three dots,
    // 50 again. Line ends and tabs turn into one dot each, so "\r\n" gives two.
    const Case cases[] = {
        {sixty, std::wstring(47, L'x') + L"..."},
        {std::wstring(50, L'y'), std::wstring(50, L'y')},
        {L"bob: one\n\rtwo", L"bob: one..two"},
        {L"bob: one\r\ntwo\tthree", L"bob: one..two.three"},
        {L"[Bookmarks]=User0", L"[Bookmarks]=User0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, ShortenTitle(c.title));
}

// The cut at 47 units must not split a surrogate pair. With 45 units before it the pair ends
// exactly at 47 and stays; with 46 it would be halved, so it goes and the result is 49 units long.
// Thirty pairs are 60 units, of which 23 pairs, 46 units, remain.
TEST(BookmarkFormat, ATitleIsCutBeforeAWholeCharacter)
{
    const std::wstring smile = L"\U0001F600";  // two UTF-16 units
    auto repeat = [](const std::wstring& text, int count) {
        std::wstring repeated;
        for (int i = 0; i < count; ++i)
            repeated += text;
        return repeated;
    };
    const std::wstring tail = L" and more";
    struct Case {
        std::wstring title;
        std::wstring shown;
    };
    const Case cases[] = {
        {repeat(L"x", 45) + smile + tail, repeat(L"x", 45) + smile + L"..."},  // ends at the cut
        {repeat(L"x", 46) + smile + tail, repeat(L"x", 46) + L"..."},          // the cut falls inside it
        {repeat(L"x", 47) + smile + tail, repeat(L"x", 47) + L"..."},          // begins at the cut
        {repeat(L"x", 48) + smile, repeat(L"x", 48) + smile},                  // 50 units stay whole
        {repeat(smile, 30), repeat(smile, 23) + L"..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, ShortenTitle(c.title)) << c.title.size();
}

namespace {

// Members are destroyed in reverse order, so the tree goes before the settings file and the file
// before its folder.
class BookmarksTest : public PaneTest {
protected:
    void SetUp() override
    {
        mFile = UseSettingsFolder(mFolder);
        tree = MakeTree(L"alice");
    }
    void TearDown() override
    {
        PaneTest::TearDown();
        ForgetSettingsFolder();
    }
    // The account chooses the section, as in "Bookmarksalice"; stored bookmarks come only with a
    // later Load.
    std::unique_ptr<TreeViewBookMarks> MakeTree(const wchar_t* account)
    {
        auto made = std::make_unique<TreeViewBookMarks>();
        RECT area = {0, 0, 320, 200};
        made->Create(mHost, area, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TVS_FULLROWSELECT,
                     WS_EX_CLIENTEDGE, 111U);
        made->InitImageList();
        made->SetAccount(account);
        return made;
    }
    // A second tree filled from the file shows what Save really wrote, not what the first tree
    // still holds in memory.
    std::unique_ptr<TreeViewBookMarks> Reloaded(const wchar_t* account)
    {
        auto reloaded = MakeTree(account);
        reloaded->Load(mFile.get());
        return reloaded;
    }
    std::wstring Read(const std::wstring& section, const std::wstring& key)
    {
        // END is the default for a missing key, so comparing with it tells whether the key exists.
        std::wstring value;
        return mFile->ReadString(value, section, key, L"END");
    }
    std::vector<std::wstring> Titles(const TreeViewBookMarks& from)
    {
        std::vector<std::wstring> titles;
        for (const auto& bookmark : from.Bookmarks())
            titles.push_back(bookmark->title);
        return titles;
    }

    TempFolder mFolder;
    std::unique_ptr<IniFile> mFile;
    std::unique_ptr<TreeViewBookMarks> tree;
};

}  // namespace

// Messages 0 to 4 get the ids 1 to 5. With message 0 deleted, four remain and are written as User0
// to User3, so User0 holds message 1 with id 2 and User4 does not exist.
TEST_F(BookmarksTest, BookmarksAreSavedPerSignedInUserAndRenumbered)
{
    for (int i = 0; i < 5; ++i)
        tree->AddBookmark({L"All Contacts:bob"}, {i + 1}, L"bob: message " + std::to_wstring(i));
    tree->DeleteBookmark(tree->Bookmarks().front()->item);
    tree->Save(mFile.get());

    EXPECT_EQ(L"All Contacts:bob!|2!|bob: message 1", Read(L"Bookmarksalice", L"User0"));
    EXPECT_NE(L"END", Read(L"Bookmarksalice", L"User3"));
    EXPECT_EQ(L"END", Read(L"Bookmarksalice", L"User4"));

    auto again = Reloaded(L"alice");
    EXPECT_EQ(Titles(*tree), Titles(*again));
    std::vector<std::wstring> keys;
    std::vector<int64_t> ids;
    again->GetBookmarkData(again->Bookmarks()[3]->item, keys, ids);
    EXPECT_EQ(std::vector<std::wstring>{L"All Contacts:bob"}, keys);
    EXPECT_EQ(std::vector<int64_t>{5}, ids);
    EXPECT_TRUE(Reloaded(L"bob")->Bookmarks().empty());
    KeepScreenshot(L"Panes.Bookmarks");
}

TEST_F(BookmarksTest, AMessageCannotAddLinesKeysOrSectionsToTheFile)
{
    tree->AddBookmark({L"g:bob"}, {1}, L"x\r\n[Evil]\r\nUser9=|1!|y");
    tree->Save(mFile.get());
    // The raw bytes are searched for a line start before the bracket, because "[Evil]" itself is
    // still in the file as part of the title.
    const std::string file = ReadWholeFile(mFile->path());
    EXPECT_EQ(std::string::npos, file.find("\n[Evil]"));
    EXPECT_EQ(L"END", Read(L"Evil", L"User9"));

    auto again = Reloaded(L"alice");
    ASSERT_EQ(1u, again->Bookmarks().size());
    EXPECT_EQ(L"x..[Evil]..User9=|1!|y", again->Bookmarks()[0]->title);
}

// Each id takes eight characters, seven digits and "!". A list cut short by the first load would
// be written back short by the second save, and the third tree would show it.
TEST_F(BookmarksTest, ALongValueIsReadInFullAndSurvivesTheNextSave)
{
    std::vector<int64_t> ids;
    for (int64_t id = 1000000; id < 1003000; ++id)
        ids.push_back(id);  // some 24000 characters
    tree->AddBookmark({L"g:bob"}, ids, L"long");
    tree->Save(mFile.get());

    auto again = Reloaded(L"alice");
    again->Save(mFile.get());
    auto third = Reloaded(L"alice");
    ASSERT_EQ(1u, third->Bookmarks().size());
    EXPECT_EQ(ids, third->Bookmarks()[0]->messageIds);
    EXPECT_EQ(L"long", third->Bookmarks()[0]->title);
}

// User1 cannot be parsed and is passed over, yet loading goes on to User2 and User3. The missing
// User4 ends it, so User5 is not read and three bookmarks remain.
TEST_F(BookmarksTest, StoredFormsLoadAsThePartsSay)
{
    mFile->WriteString(L"Bookmarksalice", L"User0", L"g:bob!|-1!|minus one");
    mFile->WriteString(L"Bookmarksalice", L"User1", L"not a bookmark");
    mFile->WriteString(L"Bookmarksalice", L"User2", L"g:bob!||no ids");
    mFile->WriteString(L"Bookmarksalice", L"User3", L"g:bob!|3000000000!|" + std::wstring(60, L'z'));
    mFile->WriteString(L"Bookmarksalice", L"User5", L"g:bob!|5!|after a gap");
    tree->Load(mFile.get());
    ASSERT_EQ(3u, tree->Bookmarks().size());
    EXPECT_EQ(std::vector<int64_t>{-1}, tree->Bookmarks()[0]->messageIds);
    EXPECT_EQ(std::vector<int64_t>{0}, tree->Bookmarks()[2]->messageIds);  // no 32-bit number
    EXPECT_EQ(std::wstring(47, L'z') + L"...", tree->Bookmarks()[2]->title);

    // The bookmark without ids is shown but not written; its number stays free.
    tree->Save(mFile.get());
    EXPECT_EQ(L"END", Read(L"Bookmarksalice", L"User1"));
    EXPECT_NE(L"END", Read(L"Bookmarksalice", L"User2"));
    // User5 was never loaded, so this holds only if Save clears the old keys of the section and
    // does not merely overwrite those it writes.
    EXPECT_EQ(L"END", Read(L"Bookmarksalice", L"User5"));
}

TEST_F(BookmarksTest, DeletedMessagesLeaveBookmarksAndEmptyOnesGo)
{
    tree->AddBookmark({L"g:a"}, {1, 2, 1}, L"one");
    tree->AddBookmark({L"g:b"}, {1}, L"two");
    tree->AddBookmark({L"g:c"}, {3}, L"three");
    // A title is collected once although the first bookmark holds id 1 twice; id 7 is in none of
    // them.
    std::vector<std::wstring> titles;
    for (const auto& bookmark : tree->Bookmarks())
        bookmark->CollectNameIfContainsAny({1, 7}, titles);
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"two"}), titles);

    for (const auto& bookmark : tree->Bookmarks())
        bookmark->RemoveMessageId(1);
    // A bookmark must not leave the list while the loop above walks it, so emptied ones go in this
    // separate step. RemoveMessageId drops both copies of 1, which leaves {2} in the first
    // bookmark.
    tree->DeleteEmptyBookmarks();
    EXPECT_EQ((std::vector<std::wstring>{L"one", L"three"}), Titles(*tree));
    EXPECT_EQ(std::vector<int64_t>{2}, tree->Bookmarks()[0]->messageIds);
    EXPECT_EQ(2u, TreeView_GetCount(*tree));
}

TEST_F(BookmarksTest, ClicksKeysAndTheMenuGoToOrDeleteBookmarks)
{
    for (const wchar_t* title : {L"first", L"second", L"third"})
        tree->AddBookmark({L"g:a"}, {1}, title);
    HTREEITEM second = tree->Bookmarks()[1]->item;
    Click(*tree, ItemPoint(*tree, second));
    EXPECT_EQ(reinterpret_cast<WPARAM>(second), mHost.LastWParam(UM_GO_TO_BOOKMARK));
    EXPECT_EQ(second, tree->GetSelectedItem());

    tree->SelectItem(tree->Bookmarks()[0]->item);
    PressKey(*tree, VK_RETURN);
    EXPECT_EQ(reinterpret_cast<WPARAM>(tree->Bookmarks()[0]->item), mHost.LastWParam(UM_GO_TO_BOOKMARK));

    // Only the selected bookmark has a menu.
    const int sent = mHost.Count(UM_GO_TO_BOOKMARK);
    EXPECT_TRUE(ShowAndCloseMenu(*tree, WM_RBUTTONDOWN, ItemPoint(*tree, second)).empty());
    // The first bookmark is still selected, so it gets the menu, and this call also carries the
    // command out: "first" is gone afterwards.
    std::vector<MenuItemState> menu =
        ShowAndCloseMenu(*tree, WM_RBUTTONDOWN, ItemPoint(*tree, tree->Bookmarks()[0]->item), true);
    ASSERT_EQ(1u, menu.size());
    EXPECT_EQ(ID_DELETE_BOOKMARK, menu[0].id);
    EXPECT_EQ((std::vector<std::wstring>{L"second", L"third"}), Titles(*tree));
    EXPECT_EQ(0, tree->Bookmarks()[0]->index);
    // Deleting the selected bookmark moves the selection to another one, and the host is told once
    // to go there.
    ASSERT_EQ(sent + 1, mHost.Count(UM_GO_TO_BOOKMARK));
    EXPECT_EQ(reinterpret_cast<WPARAM>(tree->GetSelectedItem()), mHost.LastWParam(UM_GO_TO_BOOKMARK));
}
