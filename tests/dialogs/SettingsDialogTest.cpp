// The settings dialog with its three pages, run modally over a window that
// records what the pages ask of it: loading, saving, "Cancel", the folder
// move with its messages, the import button, the Security page's rows and
// the browse button.
#include "dialogs/MainDialogSettings.h"
#include "dialogs/Options.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "common/ColorAttributes.h"
#include "common/CustomMessages.h"

#include "ModalAnswer.h"
#include "PostedInput.h"
#include "Screenshot.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowTestSupport.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Stands for the history window: the settings dialog's owner.
class RecordingOwner : public ATL::CWindowImpl<RecordingOwner, ATL::CWindow, ATL::CFrameWinTraits> {
public:
    DECLARE_WND_CLASS(L"ConvologTestHistoryWindow")
    BEGIN_MSG_MAP(RecordingOwner)
        MESSAGE_RANGE_HANDLER(UM_ADD_BOOKMARK, UM_PLACE_PROGRESS_BAR, OnCustom)
    END_MSG_MAP()

    std::vector<UINT> received;

private:
    // Notes the messages of the mapped range in the order they arrive. A message outside that
    // range is not recorded, so a new one that tests should see must lie between the two bounds.
    LRESULT OnCustom(UINT message, WPARAM, LPARAM, BOOL&)
    {
        received.push_back(message);
        return 1;
    }
};

// The tests compare whole vectors, so the order counts as well as the set, and a message sent
// twice fails.
const std::vector<UINT> kRefresh = { UM_SELECT_GRID_CHAT, UM_RELOAD_CACHE,    UM_RELOAD_USER_LIST,
                                     UM_UPDATE_HISTORY,   UM_HISTORY_CHANGED, UM_UPDATE_STATUS_TEXT };

// Finds a page by a control it contains. GetDlgItem looks at direct children, so a match means the
// control sits on that child window and not on the dialog itself. Hidden pages are found too;
// nullptr means that no page has the control.
HWND Page(HWND dialog, int templateControl)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetDlgItem(child, templateControl) != nullptr)
            return child;
    }
    return nullptr;
}

// Index 0 is the root item and further ones are its siblings; an index past the end gives nullptr.
HTREEITEM TreeItem(HWND dialog, int index)
{
    HWND tree = GetDlgItem(dialog, IDC_SETTINGS_TREE);
    HTREEITEM item = TreeView_GetRoot(tree);
    for (int i = 0; i < index && item; ++i)
        item = TreeView_GetNextSibling(tree, item);
    return item;
}

// Lets the dialog paint and the display catch up before a picture is taken.
void Settle()
{
    // Ten rounds of at least 10 ms. Within a step this pump does the work of the dialog's modal
    // loop, which is waiting for the step to return.
    for (int i = 0; i < 10; ++i) {
        PumpMessages();
        Sleep(10);
    }
}

// A picture of the whole dialog once every control has painted.
void Picture(HWND dialog, const std::wstring& name)
{
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Settle();
    SaveWindowScreenshot(dialog, ScreenshotPath(name));
}

void SelectPage(HWND dialog, int index)
{
    // Selecting the item makes the tree notify the dialog, so the page changes the same way as
    // after a user's click.
    TreeView_SelectItem(GetDlgItem(dialog, IDC_SETTINGS_TREE), TreeItem(dialog, index));
    Settle();
}

std::vector<std::wstring> RowTexts(HWND list)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        // Longer texts would be cut at 63 characters; the contacts used here are far shorter.
        wchar_t text[64] = L"";
        ListView_GetItemText(list, i, 0, text, 64);
        texts.push_back(text);
    }
    return texts;
}

// The settings files and the store in one folder; contacts alice ("Alice"),
// bob and carol (both "Bob") and dave, who has no display name.
class SettingsDialogTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The settings folder is set before anything is read, so that the styles loaded further
        // down come from the temporary home.
        UseSettingsFolder(mHome.path());
        LoadStoreAt(mHome.file(L"history.db"));
        DBAddUsers(UserList{ { L"alice", L"Alice", -1 }, { L"bob", L"Bob", -1 }, { L"carol", L"Bob", -1 } });
        StartSimulatedClient();
        // Dave is known to the simulated client and not added to the store, so his row can come
        // from the contacts alone. He is added before the contacts object is made.
        SkypeDriver_AddContact(L"dave", L"", L"");
        mContacts = std::make_unique<SkypeInfo>(AttachSimulatedSkype());
        mStyles.Load(MakeApplicationSettingsFile().get());
        RECT at = { 60, 60, 700, 560 };
        mOwner.Create(nullptr, at, L"History", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        PumpMessages();
    }
    void TearDown() override
    {
        // The base teardown runs while the owner, which PicturedWindow hands out, still exists.
        // The contacts object is released before the client it is attached to stops.
        WindowTest::TearDown();
        mOwner.DestroyWindow();
        mContacts.reset();
        StopSimulatedClient();
        UnLoadConvologStore();
    }
    HWND PicturedWindow() const override { return mOwner; }

    // Runs the dialog; step acts on it and ends it.
    INT_PTR RunDialog(std::function<void(HWND dialog)> step)
    {
        // The answer has to be in place before DoModal, which returns once the dialog has ended. A
        // step must therefore finish by closing the dialog, normally with a posted command that is
        // handled after the step returns.
        ModalAnswer answer(std::move(step));
        // The question is answered with yes every time, but it is noted only when its path names
        // an existing file. An empty mQuestions thus means that no existing file was asked about.
        MainDialogSettings dialog(&mStyles, mContacts.get(), [this](const std::wstring& question, const std::wstring& path) {
            if (FileExists(path))
                mQuestions.push_back(question);
            return true;
        });
        mOwner.SetActiveWindow();
        const INT_PTR result = dialog.DoModal(mOwner);
        EXPECT_TRUE(answer.seen());
        return result;
    }

    // Opens the settings file anew on each call, so the value is what was saved and not what a
    // page holds. The default text tells a key that was not written from one that holds a value.
    static std::wstring Read(const wchar_t* section, const std::wstring& key)
    {
        std::wstring value;
        MakeApplicationSettingsFile()->ReadString(value, section, key, L"(missing)");
        return value;
    }

    TempFolder mHome;
    // A second folder, for the tests that move the data or browse for a place.
    TempFolder mTarget;
    std::unique_ptr<SkypeInfo> mContacts;
    ColorAttributes mStyles;
    RecordingOwner mOwner;
    std::vector<std::wstring> mQuestions;
};

TEST_F(SettingsDialogTest, ThreePagesAreLoadedAndOkSavesEachContactsOwnSetting)
{
    const INT_PTR result = RunDialog([](HWND dialog) {
        HWND tree = GetDlgItem(dialog, IDC_SETTINGS_TREE);
        // All three pages exist from the start and differ only in visibility, which is why a step
        // can reach the controls of a page it has not selected.
        EXPECT_EQ(TreeView_GetCount(tree), 3u);
        HWND grid = Page(dialog, IDC_STYLE_LIST);
        HWND options = Page(dialog, IDC_DB_FOLDER);
        HWND security = Page(dialog, IDC_SECURITY_LIST);
        ASSERT_TRUE(grid && options && security);
        EXPECT_TRUE(IsWindowVisible(grid)) << "the first page shows at once";
        EXPECT_FALSE(IsWindowVisible(options));
        Settle();
        Picture(dialog, L"SettingsDialog.GridSettings");

        SelectPage(dialog, 1);
        EXPECT_FALSE(IsWindowVisible(grid));
        EXPECT_TRUE(IsWindowVisible(options));
        EXPECT_EQ(IsDlgButtonChecked(options, IDC_SHOW_DELETE_WARNING), BST_CHECKED);
        Picture(dialog, L"SettingsDialog.Options");

        SelectPage(dialog, 2);
        HWND list = GetDlgItem(security, IDC_SECURITY_LIST);
        EXPECT_EQ(RowTexts(list), (std::vector<std::wstring>{ L"Alice", L"Bob", L"Bob", L"dave" }));
        // Rows 1 and 2 read alike, so the test cannot tell from the text which contact it switches
        // off; the check after the dialog accepts either.
        ListView_SetCheckState(list, 2, FALSE);  // one of the two "Bob" rows
        Picture(dialog, L"SettingsDialog.Security");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Read(SettingNames::AllowHistory, L"alice"), L"1");
    // Each "Bob" row keeps its own contact: exactly one of the two is off.
    EXPECT_EQ(Read(SettingNames::AllowHistory, L"bob") + Read(SettingNames::AllowHistory, L"carol") == L"10" ||
                  Read(SettingNames::AllowHistory, L"bob") + Read(SettingNames::AllowHistory, L"carol") == L"01",
              true);
    // The contact without a display name is saved under its handle like the others.
    EXPECT_EQ(Read(SettingNames::AllowHistory, L"dave"), L"1");
    EXPECT_EQ(Read(SettingNames::RemoveMessage, SettingNames::Show), L"1");
    EXPECT_EQ(Read(SettingNames::DB, SettingNames::Path), mHome.file(L"history.db"));
    EXPECT_NE(Read(L"Incoming messageFontParam", L"FaceName"), L"(missing)") << "the grid page saved the styles";
    EXPECT_TRUE(mQuestions.empty());
    EXPECT_TRUE(mOwner.received.empty()) << "nothing moved: the window is not refreshed";
}

TEST_F(SettingsDialogTest, CancelSavesNothing)
{
    const INT_PTR result = RunDialog([](HWND dialog) {
        HWND options = Page(dialog, IDC_DB_FOLDER);
        // Changes are made on two pages, so that a save of either one would leave a trace in the
        // file.
        CheckDlgButton(options, IDC_SHOW_DELETE_WARNING, BST_UNCHECKED);
        SetDlgItemTextW(options, IDC_DB_FOLDER, L"C:\\elsewhere\\");
        HWND security = Page(dialog, IDC_SECURITY_LIST);
        SendMessageW(security, WM_COMMAND, MAKEWPARAM(IDC_DESELECT_ALL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(security, IDC_DESELECT_ALL)));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDCANCEL);
    // A missing key proves that nothing was written; comparing with the default value would not
    // show a save that wrote that same default.
    EXPECT_EQ(Read(SettingNames::AllowHistory, L"alice"), L"(missing)");
    EXPECT_EQ(Read(SettingNames::RemoveMessage, SettingNames::Show), L"(missing)");
    EXPECT_EQ(GetDBPath(), mHome.file(L"history.db"));
}

TEST_F(SettingsDialogTest, SelectAllOrDeselectAllThenOkWritesEveryContact)
{
    // Both rounds use one settings file. Deselecting comes first and leaves 0 for every contact,
    // so the 1 expected after selecting all cannot be a leftover.
    for (int button : { IDC_DESELECT_ALL, IDC_SELECT_ALL }) {
        RunDialog([button](HWND dialog) {
            HWND security = Page(dialog, IDC_SECURITY_LIST);
            SendMessageW(security, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(security, button)));
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        const wchar_t* expected = button == IDC_SELECT_ALL ? L"1" : L"0";
        for (const wchar_t* handle : { L"alice", L"bob", L"carol", L"dave" })
            EXPECT_EQ(Read(SettingNames::AllowHistory, handle), expected) << handle;
    }
}

TEST_F(SettingsDialogTest, MovedFolderRefreshesTheHistoryWindowAndTheNextPageSavesThere)
{
    // The folder is given without a closing backslash and is not created by the test. The expected
    // paths below add the separator.
    const std::wstring folder = mTarget.path() + L"Moved";
    RunDialog([&](HWND dialog) {
        SetDlgItemTextW(Page(dialog, IDC_DB_FOLDER), IDC_DB_FOLDER, folder.c_str());
        HWND security = Page(dialog, IDC_SECURITY_LIST);
        SendMessageW(security, WM_COMMAND, MAKEWPARAM(IDC_DESELECT_ALL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(security, IDC_DESELECT_ALL)));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(GetDBPath(), folder + L"\\history.db");
    EXPECT_EQ(mOwner.received, kRefresh);
    EXPECT_EQ(IniFile(ApplicationSettingsKind, L"").path(), folder + L"\\HistoryApplicationSettings.ini");
    // The value has to be found through the new path, so the folder must have moved before the
    // Security page saves. Saving in the other order would put the value into the old file.
    EXPECT_EQ(Read(SettingNames::AllowHistory, L"bob"), L"0") << "Security saved into the moved file";
    EXPECT_FALSE(FileExists(mHome.file(SettingNames::ApplicationSettingsFile)));
}

TEST_F(SettingsDialogTest, ImportButtonAsksTheWindowAndOkThenRefreshesIt)
{
    RunDialog([&](HWND dialog) {
        HWND options = Page(dialog, IDC_DB_FOLDER);
        SendMessageW(options, WM_COMMAND, MAKEWPARAM(IDC_IMPORT_HISTORY, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(options, IDC_IMPORT_HISTORY)));
        // Checked while the dialog is still open: the import is asked for at the click and does
        // not wait for "OK".
        EXPECT_EQ(mOwner.received, std::vector<UINT>{ UM_IMPORT_HISTORY });
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    // The refresh follows on "OK" although the folder was not changed, and it comes after the
    // import message.
    std::vector<UINT> expected = { UM_IMPORT_HISTORY };
    expected.insert(expected.end(), kRefresh.begin(), kRefresh.end());
    EXPECT_EQ(mOwner.received, expected);
}

// Keys pressed in the running dialog. The focus goes where the user puts it:
// a click into a page's control, Tab onto it or onto "OK" or "Cancel". The press reaches
// the dialog's own modal loop; once the loop has taken it, an answer notes
// that the dialog is still open and closes it with "Cancel".
class SettingsDialogKeyTest : public SettingsDialogTest {
protected:
    enum Focus { ByClick, ByTab };
    // Lies outside the page indexes 0 to 2, so it cannot be taken for a page.
    static constexpr int kDialogItself = -1;

    // A settings file with a value of its own, and a page change that any
    // save would write, so that a save of any page changes the file.
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        // Written after the base has set the folder. The stored 1 differs from the box that the
        // tests uncheck, so a save would change the file's content.
        MakeApplicationSettingsFile()->WriteString(SettingNames::RemoveMessage, SettingNames::Show, L"1");
        mSettingsPath = IniFile(ApplicationSettingsKind, L"").path();
        mSettingsBefore = ReadWholeFile(mSettingsPath);
        ASSERT_FALSE(mSettingsBefore.empty());
    }

    // Runs the dialog, puts the focus on control (of page, or of the dialog
    // itself) and presses key there.
    INT_PTR Press(int page, int control, Focus focus, WORD key)
    {
        return RunDialog([&](HWND dialog) {
            CheckDlgButton(Page(dialog, IDC_DB_FOLDER), IDC_SHOW_DELETE_WARNING, BST_UNCHECKED);
            if (page != kDialogItself)
                SelectPage(dialog, page);
            HWND target = GetDlgItem(page == kDialogItself ? dialog : PageAt(dialog, page), control);
            EXPECT_NE(target, nullptr);
            if (focus == ByTab)
                SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
            else
                SetFocus(target);
            EXPECT_EQ(GetFocus(), target);
            PostKeyPress(target, key, Typed(key));
            NoteOpenAndCancel(dialog);
        });
    }

    // Runs the dialog with nothing noted yet; the answer that notes ends with it.
    INT_PTR RunDialog(std::function<void(HWND dialog)> step)
    {
        mOpenAfterPress = false;
        const INT_PTR result = SettingsDialogTest::RunDialog(std::move(step));
        mStillOpen.reset();
        return result;
    }

    // The character of Enter or Escape.
    static wchar_t Typed(WORD key) { return key == VK_RETURN ? L'\r' : 0x1B; }

    static HWND PageAt(HWND dialog, int index)
    {
        // Has to follow the order of the tree's items, since the same index goes to SelectPage.
        static const int kPageControl[] = { IDC_STYLE_LIST, IDC_DB_FOLDER, IDC_SECURITY_LIST };
        return Page(dialog, kPageControl[index]);
    }

    // Once the dialog's loop has taken what was posted to it: notes that the
    // dialog is still open and cancels it. A dialog that closed is not noted.
    void NoteOpenAndCancel(HWND dialog)
    {
        mStillOpen = std::make_unique<ModalAnswer>(
            [this](HWND open) {
                mOpenAfterPress = true;
                PostMessageW(open, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(open, IDCANCEL)));
            },
            ModalWindow::Of(dialog));
    }

    // Compares the whole content, so any key written by any page shows up, not just the one that
    // the check box stands for.
    bool SettingsUnchanged() const { return ReadWholeFile(mSettingsPath) == mSettingsBefore; }

    bool mOpenAfterPress = false;
    std::unique_ptr<ModalAnswer> mStillOpen;
    std::wstring mSettingsPath;
    std::string mSettingsBefore;
};

TEST_F(SettingsDialogKeyTest, EnterOrEscapeInsideAPageNeitherClosesTheDialogNorSaves)
{
    const struct {
        int page;
        int control;
        const char* name;
        bool pushButton;  // Enter presses it: see the next test
    } controls[] = {
        { 0, IDC_STYLE_LIST, "style list", false },         { 0, IDC_STYLE_FONT, "font button", true },
        { 1, IDC_DB_FOLDER, "folder edit", false },         { 1, IDC_SHOW_DELETE_WARNING, "delete check box", false },
        { 1, IDC_IMPORT_HISTORY, "import button", true },   { 2, IDC_SECURITY_LIST, "contact list", false },
        { 2, IDC_SELECT_ALL, "select all button", true },
    };
    for (const auto& c : controls) {
        for (Focus focus : { ByClick, ByTab }) {
            for (WORD key : { VK_RETURN, VK_ESCAPE }) {
                if (key == VK_RETURN && c.pushButton)
                    continue;
                SCOPED_TRACE(std::string(c.name) + (focus == ByTab ? " reached by Tab" : " clicked") +
                             (key == VK_RETURN ? " + Enter" : " + Escape"));
                const INT_PTR result = Press(c.page, c.control, focus, key);
                EXPECT_TRUE(mOpenAfterPress) << "the key closed the dialog";
                EXPECT_EQ(result, IDCANCEL);
                EXPECT_TRUE(SettingsUnchanged());
                EXPECT_EQ(GetDBPath(), mHome.file(L"history.db"));
                EXPECT_TRUE(mOwner.received.empty()) << "nothing was asked of the history window";
                WriteWholeFile(mSettingsPath, mSettingsBefore);
                mOwner.received.clear();
            }
        }
    }
}

// Enter on a page's push button that has the focus presses it, as a click
// does; the dialog stays open and saves nothing. A dialog the press opens is
// answered with "Cancel".
TEST_F(SettingsDialogKeyTest, EnterOnAFocusedPushButtonInsideAPagePressesIt)
{
    const struct {
        int page;
        int button;
        const char* name;
        const wchar_t* opens;  // the caption of the dialog the press opens, or none
    } buttons[] = {
        { 1, IDC_IMPORT_HISTORY, "import button", nullptr },
        { 1, IDC_BROWSE_FOLDER, "browse button", L"Browse for Folder" },
        { 0, IDC_STYLE_FONT, "font button", L"Font" },
    };
    for (const auto& b : buttons) {
        for (Focus focus : { ByClick, ByTab }) {
            SCOPED_TRACE(std::string(b.name) + (focus == ByTab ? " reached by Tab" : " clicked"));
            ModalAnswer opened([](HWND window) { PostMessageW(window, WM_COMMAND, IDCANCEL, 0); },
                               ModalWindow::Dialog(b.opens != nullptr ? b.opens : L"(no dialog)"));
            const INT_PTR result = Press(b.page, b.button, focus, VK_RETURN);
            if (b.opens != nullptr) {
                EXPECT_TRUE(opened.seen()) << "the press opened its dialog";
                EXPECT_TRUE(mOwner.received.empty());
            } else {
                EXPECT_EQ(mOwner.received, std::vector<UINT>{ UM_IMPORT_HISTORY }) << "the press asked for the import";
            }
            EXPECT_TRUE(mOpenAfterPress) << "the key closed the dialog";
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(SettingsUnchanged());
            WriteWholeFile(mSettingsPath, mSettingsBefore);
            mOwner.received.clear();
        }
    }
}

TEST_F(SettingsDialogKeyTest, OkAndCancelStillAnswerTheirKeysAndClicks)
{
    const struct {
        int button;
        WORD key;  // 0: a click, with the focus left in the folder edit
        INT_PTR result;
        const char* name;
    } cases[] = {
        { IDOK, VK_RETURN, IDOK, "Enter on OK" },         { IDOK, VK_ESCAPE, IDCANCEL, "Escape on OK" },
        { IDCANCEL, VK_RETURN, IDCANCEL, "Enter on Cancel" }, { IDCANCEL, VK_ESCAPE, IDCANCEL, "Escape on Cancel" },
        { IDOK, 0, IDOK, "click on OK" },                 { IDCANCEL, 0, IDCANCEL, "click on Cancel" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const INT_PTR result =
            c.key != 0 ? Press(kDialogItself, c.button, ByTab, c.key)
                       : RunDialog([&](HWND dialog) {
                             CheckDlgButton(Page(dialog, IDC_DB_FOLDER), IDC_SHOW_DELETE_WARNING, BST_UNCHECKED);
                             SetFocus(GetDlgItem(Page(dialog, IDC_DB_FOLDER), IDC_DB_FOLDER));
                             PostClick(GetDlgItem(dialog, c.button));
                             NoteOpenAndCancel(dialog);
                         });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(SettingsUnchanged(), c.result == IDCANCEL);
        EXPECT_EQ(Read(SettingNames::RemoveMessage, SettingNames::Show), c.result == IDOK ? L"0" : L"1");
        EXPECT_FALSE(mOpenAfterPress);
        if (c.result == IDOK)
            WriteWholeFile(mSettingsPath, mSettingsBefore);
    }
}

// Tab and Shift+Tab pressed one after the other in the running dialog, from
// the tree of pages: once the dialog's loop has taken each press, an answer
// notes which control has the focus.
class SettingsDialogTabTest : public SettingsDialogKeyTest {
protected:
    std::vector<std::string> Walk(int page, bool backwards, size_t presses)
    {
        mWalk = Walking{};
        mWalk.backwards = backwards;
        mWalk.presses = presses;
        const INT_PTR result = RunDialog([this, page](HWND dialog) {
            SelectPage(dialog, page);
            SetFocus(GetDlgItem(dialog, IDC_SETTINGS_TREE));
            PressOnceTaken(dialog);
        });
        mPresses.clear();
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(SettingsUnchanged());
        return mWalk.focus;
    }

private:
    struct Walking {
        bool backwards = false;
        size_t presses = 0;
        size_t pressed = 0;
        std::vector<std::string> focus;
    };

    void PressOnceTaken(HWND dialog)
    {
        mPresses.push_back(
            std::make_unique<ModalAnswer>([this](HWND open) { PressNext(open); }, ModalWindow::Of(dialog)));
    }

    // Notes where the last press put the focus, then presses again, or "Cancel" after the last.
    void PressNext(HWND dialog)
    {
        const HWND focus = GetFocus();
        if (mWalk.pressed > 0)
            mWalk.focus.push_back(Describe(dialog, focus));
        if (mWalk.pressed == mWalk.presses) {
            HoldShift(false);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        HoldShift(mWalk.backwards);
        PostKeyPress(focus, VK_TAB);
        ++mWalk.pressed;
        PressOnceTaken(dialog);
    }

    static std::string Describe(HWND dialog, HWND focus)
    {
        const int id = GetDlgCtrlID(focus);
        if (GetParent(focus) == dialog)
            return id == IDOK ? "OK" : id == IDCANCEL ? "Cancel" : id == IDC_SETTINGS_TREE ? "tree" : "dialog control";
        static const std::vector<std::vector<std::pair<int, const char*>>> kPageControls = {
            { { IDC_STYLE_LIST, "style list" }, { IDC_BACKGROUND_COLOR, "background button" },
              { IDC_TEXT_COLOR, "text button" }, { IDC_STYLE_FONT, "font button" } },
            { { IDC_SHOW_DELETE_WARNING, "delete check box" }, { IDC_DB_FOLDER, "folder edit" },
              { IDC_BROWSE_FOLDER, "browse button" }, { IDC_IMPORT_HISTORY, "import button" } },
            { { IDC_SECURITY_LIST, "contact list" }, { IDC_SELECT_ALL, "select all" },
              { IDC_DESELECT_ALL, "deselect all" } },
        };
        for (size_t page = 0; page < kPageControls.size(); ++page) {
            if (GetParent(focus) != PageAt(dialog, static_cast<int>(page)))
                continue;
            for (const auto& control : kPageControls[page])
                if (control.first == id)
                    return control.second;
        }
        return focus == nullptr ? "nothing" : "another window";
    }

    Walking mWalk;
    std::vector<std::unique_ptr<ModalAnswer>> mPresses;
};

TEST_F(SettingsDialogTabTest, TabAndShiftTabCycleThroughTheTreeTheShownPageOkAndCancel)
{
    using Names = std::vector<std::string>;
    const struct {
        int page;
        Names controls;  // of the page, in tab order; the first style's background is not editable
    } pages[] = {
        { 0, { "style list", "text button", "font button" } },
        { 1, { "delete check box", "folder edit", "browse button", "import button" } },
        { 2, { "contact list", "select all", "deselect all" } },
    };
    for (const auto& p : pages) {
        SCOPED_TRACE("page " + std::to_string(p.page));
        Names forward = p.controls;
        forward.insert(forward.end(), { "OK", "Cancel", "tree" });
        EXPECT_EQ(Walk(p.page, false, forward.size()), forward) << "Tab";
        Names backward(forward.rbegin() + 1, forward.rend());
        backward.push_back("tree");
        EXPECT_EQ(Walk(p.page, true, backward.size()), backward) << "Shift+Tab";
    }
}

// The font dialog of the "Grid settings" page is owned by the settings
// dialog but is no part of a page: its own Enter and Escape close it.
class FontDialogKeyTest : public SettingsDialogKeyTest {
protected:
    // Waits for a dialog other than the settings dialog to become active,
    // then presses key in its focused control and probes it as Press does.
    std::unique_ptr<ModalAnswer> PressInOpenedDialog(HWND settingsDialog, WORD key)
    {
        return std::make_unique<ModalAnswer>(
            [this, key](HWND opened) {
                mOpenedDialogSeen = IsChild(opened, GetFocus()) != FALSE;
                PostKeyPress(GetFocus(), key, Typed(key));
                NoteOpenAndCancel(opened);
            },
            ModalWindow::Dialog(),
            [settingsDialog] {
                const HWND active = GetActiveWindow();
                return active != nullptr && active != settingsDialog;
            });
    }

    bool mOpenedDialogSeen = false;
};

TEST_F(FontDialogKeyTest, FontDialogOfAPageKeepsItsEnterAndEscape)
{
    for (WORD key : { VK_RETURN, VK_ESCAPE }) {
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
        mOpenedDialogSeen = false;
        const INT_PTR result = RunDialog([&](HWND dialog) {
            const auto pressing = PressInOpenedDialog(dialog, key);
            SendMessageW(GetDlgItem(PageAt(dialog, 0), IDC_STYLE_FONT), BM_CLICK, 0, 0);
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the settings dialog stays open";
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(mOpenedDialogSeen);
        EXPECT_FALSE(mOpenAfterPress) << "the key did not close the font dialog";
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(SettingsUnchanged());
    }
}

TEST_F(SettingsDialogTest, BrowseButtonFillsTheFolderOnAClickAndOnSpaceAndIsReleased)
{
    Options page([](const std::wstring&, const std::wstring&) { return true; });
    page.Create(mOwner, 10, 10, 0, 0);
    page.Show(SW_SHOW);
    page.Load(MakeApplicationSettingsFile().get());
    HWND button = page.GetDlgItem(IDC_BROWSE_FOLDER);
    const std::wstring chosen = mTarget.path();

    for (bool bySpace : { false, true }) {
        SetDlgItemTextW(page, IDC_DB_FOLDER, L"");
        {
            ModalAnswer answer([&](HWND browser) {
                SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
                Settle();
                Settle();
                Picture(browser, L"SettingsDialog.FolderBrowser");
                PostMessageW(browser, WM_COMMAND, IDOK, 0);
            });
            if (bySpace) {
                SetFocus(button);
                PostKeyPress(button, VK_SPACE);
                PumpMessages();
            } else {
                SendMessageW(button, BM_CLICK, 0, 0);
            }
            EXPECT_TRUE(answer.seen()) << (bySpace ? "space" : "click");
        }
        wchar_t text[MAX_PATH] = L"";
        GetDlgItemTextW(page, IDC_DB_FOLDER, text, MAX_PATH);
        // The browser's own selection can lag behind the one asked for, so
        // the test asks only for a real folder in the edit's form.
        const std::wstring folder = text;
        ASSERT_FALSE(folder.empty()) << (bySpace ? "space" : "click");
        EXPECT_EQ(folder.back(), L'\\');
        EXPECT_NE(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0) << "the button is not left pressed";
    }
    page.DestroyWindow();
}

}  // namespace
