// The Options page's folder: which texts are taken, and the move of the
// history database and the settings file into it as one operation, on real
// files with the real store library.
#include "dialogs/SettingsFolder.h"
#include "dialogs/SettingsFolderMove.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "storebinding/DBEvents.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreWrappers.h"
#include "util/MessageBoxes.h"

#include "MappedFiles.h"
#include "RawDatabase.h"
#include "TestDrives.h"
#include "TestFiles.h"
#include "TestHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(SettingsFolderTest, RefusesTextsThatNameNoUsableFolder)
{
    TempFolder temp;
    WriteWholeFile(temp.file(L"plain.txt"), "x");
    // One name of 250 letters stays below the 255 that NTFS allows for a single name, so it is the
    // whole path, folder and name together, that is too long.
    const std::wstring tooLong = temp.path() + std::wstring(250, L'a');
    const struct {
        std::wstring text;
        const wchar_t* what;
    } cases[] = {
        { L"", L"empty" },
        { L"Convolog\\Data", L"relative" },
        { L"\\Data", L"rooted without a drive" },
        { L"C:Data", L"drive-relative" },
        { tooLong, L"too long" },
        { temp.file(L"plain.txt\\sub"), L"under a file: cannot be created" },
    };
    for (const auto& c : cases) {
        FolderTarget target;
        std::wstring refusal;
        EXPECT_FALSE(SettingsFolder::Prepare(c.text, target, refusal)) << c.what;
        EXPECT_FALSE(refusal.empty()) << c.what;
    }
    EXPECT_FALSE(FileExists(tooLong)) << "a refused folder is not created";
}

TEST(SettingsFolderTest, TakesAFullPathAndCreatesItsMissingFolders)
{
    TempFolder temp;
    FolderTarget target;
    std::wstring refusal;
    // The text mixes separators, ends without one and names two folders that do not exist yet.
    // Prepare has to turn "new/Data" into "new\Data\" before it builds the two file paths on it.
    ASSERT_TRUE(SettingsFolder::Prepare(temp.path() + L"new/Data", target, refusal)) << refusal;
    EXPECT_EQ(target.folder, temp.path() + L"new\\Data\\");
    EXPECT_EQ(target.dbPath, temp.path() + L"new\\Data\\history.db");
    EXPECT_EQ(target.settingsPath, temp.path() + L"new\\Data\\HistoryApplicationSettings.ini");
    // GetFileAttributesW gives INVALID_FILE_ATTRIBUTES for a path that is not there, so this shows
    // that Prepare made the folders and did not only work out their names.
    EXPECT_NE(GetFileAttributesW(target.folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(SettingsFolderTest, TwoSpellingsOfOneFolderAreTheSame)
{
    TempFolder temp;
    CreateDirectoryW(temp.file(L"Data").c_str(), nullptr);
    const std::wstring folder = temp.file(L"Data");
    std::wstring slashed = folder;
    for (wchar_t& c : slashed)
        if (c == L'\\')
            c = L'/';
    std::wstring upper = folder;
    for (wchar_t& c : upper)
        c = towupper(c);
    EXPECT_TRUE(SettingsFolder::SamePath(folder, folder + L"\\"));
    EXPECT_TRUE(SettingsFolder::SamePath(folder, slashed));
    EXPECT_TRUE(SettingsFolder::SamePath(folder, upper));
    // The dot segments cancel out: Data\..\Data\. leads back to Data, so a plain comparison of the
    // texts would not be enough.
    EXPECT_TRUE(SettingsFolder::SamePath(folder, temp.path() + L"Data\\..\\Data\\."));
    EXPECT_TRUE(SettingsFolder::SamePath(folder + L"\\history.db", slashed + L"/history.db"));
    // "Data2" begins with the whole of "Data", so a comparison that stopped at the end of the
    // shorter path would take them for one folder.
    EXPECT_FALSE(SettingsFolder::SamePath(folder, temp.file(L"Data2")));
    // The file name is the same but the folder is not: one file is inside Data, the other beside
    // it.
    EXPECT_FALSE(SettingsFolder::SamePath(folder + L"\\history.db", temp.file(L"history.db")));
}

TEST(SettingsFolderTest, TrailingBackslashIsAddedOnlyWhenMissing)
{
    EXPECT_EQ(SettingsFolder::AddTrailingBackslash(L"C:\\Data"), L"C:\\Data\\");
    EXPECT_EQ(SettingsFolder::AddTrailingBackslash(L"C:\\Data\\"), L"C:\\Data\\");
    // A closing forward slash counts as a separator too; otherwise the result would be
    // "C:/Data/\".
    EXPECT_EQ(SettingsFolder::AddTrailingBackslash(L"C:/Data/"), L"C:/Data/");
    // An empty text stays empty, since a lone backslash would name the root of the current drive.
    EXPECT_EQ(SettingsFolder::AddTrailingBackslash(L""), L"");
}

// One message box as the handler in FolderMoveTest received it.
struct Shown {
    std::wstring text;
    std::wstring caption;
};

// Hooked to the store's loaded event, so a test can tell whether a move reopened the store.
struct LoadCount {
    void OnDBLoaded() { ++loads; }
    int loads = 0;
};

// The database, the application settings file and the plugin settings file
// start in one folder; the store is loaded on that database, which holds one
// user, "Marker", so a test can tell the files apart.
class FolderMoveTest : public ::testing::Test {
protected:
    // The settings folder and the store come first, because the user and the settings value are
    // written through them. The counter is hooked last, so the load made here is not counted and a
    // test starts from 0.
    void SetUp() override
    {
        UseSettingsFolder(mHome.path());
        LoadStoreAt(mHome.file(L"history.db"));
        DBAddUsers(UserList{ { L"marker", L"Marker", -1 } });
        MakeApplicationSettingsFile()->WriteString(L"Grid", L"Key", L"kept");
        mEvents.HookDBLoaded(&mLoads);
    }
    // This runs before the fixture's members are destroyed, so the store no longer works on a file
    // in mHome or mTarget when those folders go.
    void TearDown() override { UnLoadConvologStore(); }

    // Runs one move, with a callback that answers from the two mReplace flags and notes each
    // question. The settings file is always taken from mHome, so a second call in one test would
    // name a file that the first may have moved away.
    FolderMoveResult Move(const std::wstring& text)
    {
        SettingsFolderMove move(nullptr, [this](const std::wstring& question, const std::wstring& path) {
            // With no file at the path there is nothing to replace: the move may go on, and
            // mQuestions stays empty, which the tests read as "the user was not asked".
            if (!FileExists(path))
                return true;
            mQuestions.push_back(question);
            // The wording picks the answer: a question that mentions the history database gets
            // mReplaceDatabase, any other gets mReplaceSettings. A change to the question texts
            // has to keep those words.
            return question.find(L"history database") != std::wstring::npos ? mReplaceDatabase : mReplaceSettings;
        });
        return move.Run(text, mHome.file(SettingNames::ApplicationSettingsFile));
    }

    static std::wstring Read(IIniFile&& file, const wchar_t* section, const wchar_t* key)
    {
        std::wstring value;
        file.ReadString(value, section, key, L"(missing)");
        return value;
    }
    static std::wstring PluginSettingsPath()
    {
        return Read(IniFile(PluginSettingsKind, L""), SettingNames::HistoryApplication, SettingNames::SettingsPath);
    }
    static bool HasMarker(const std::wstring& db)
    {
        UnLoadConvologStore();  // so that the raw reader sees the file alone
        const bool has = RawDatabase(db).Int("select count(*) from Users where displayname = 'Marker'") == 1;
        LoadConvologStore();
        return has;
    }
    static bool StoreIsLoaded() { return IsStoreLoaded(); }
    // chats of alice with messages each, in one transaction.
    static void StoreChatsWithAlice(int chats, int messages)
    {
        DBBeginTransaction();
        for (int chat = 1; chat <= chats; ++chat)
            StoreChat(L"alice", chat, messages, 40000.0 + chat);
        DBCommit();
    }
    // Every row of alice's chats as the store reads them, a line each.
    static std::wstring EveryRow()
    {
        std::wstring rows;
        for (int64_t chat : DBGetChatsId({ L"alice" }))
            for (const HistoryRow& row : DBGetHistoryByChatsId(chat))
                rows += std::to_wstring(row.messageId) + L" " + std::to_wstring(row.time) + L" " + row.senderName +
                        L" " + row.body + L"\n";
        return rows;
    }
    // A database at path that the store made, without the marker.
    static void MakeOtherDatabase(const std::wstring& path)
    {
        const std::wstring current = GetDBPath();
        UnLoadConvologStore();
        SetDBPath(path);
        LoadConvologStore();
        UnLoadConvologStore();
        SetDBPath(current);
        LoadConvologStore();
    }

    TempFolder mHome;
    TempFolder mTarget;
    std::vector<std::wstring> mQuestions;
    bool mReplaceDatabase = true;
    bool mReplaceSettings = true;
    // Declared before mBoxes, so it is still there for as long as the handler that appends to it.
    std::vector<Shown> mShown;
    // Boxes are noted and answered with IDOK at once, so a test of a failing move does not wait
    // for a user.
    ScopedMessageBoxHandler mBoxes{ [this](HWND, const std::wstring& text, const std::wstring& caption, UINT) {
        mShown.push_back({ text, caption });
        return IDOK;
    } };
    // Declared before mEvents, which is given its address, and therefore destroyed after it.
    LoadCount mLoads;
    DBEvents mEvents;
};

TEST_F(FolderMoveTest, SameFolderInAnotherSpellingMovesNothingAndAsksNothing)
{
    std::wstring spelled = mHome.path();
    for (wchar_t& c : spelled)
        c = c == L'\\' ? L'/' : towlower(c);
    const FolderMoveResult result = Move(spelled.substr(0, spelled.size() - 1));
    EXPECT_FALSE(result.refused || result.failed || result.storeOnAnotherFile || result.settingsMoved);
    EXPECT_TRUE(mQuestions.empty());
    EXPECT_TRUE(mShown.empty());
    EXPECT_EQ(mLoads.loads, 0) << "the store was not reloaded";
    // The stored paths keep their first spelling too; the lower-case one that was typed is written
    // to neither settings file.
    EXPECT_EQ(GetDBPath(), mHome.file(L"history.db"));
    EXPECT_EQ(PluginSettingsPath(), mHome.path());
    EXPECT_EQ(Read(IniFile(ApplicationSettingsKind, L""), SettingNames::DB, SettingNames::Path),
              mHome.file(L"history.db"));
}

TEST_F(FolderMoveTest, IntoAnEmptyFolderBothFilesMoveWithoutAQuestion)
{
    // Only mTarget exists at this point, so the move has to create Data inside it.
    const std::wstring folder = mTarget.path() + L"Data";
    const FolderMoveResult result = Move(folder);
    EXPECT_TRUE(result.storeOnAnotherFile);
    EXPECT_TRUE(result.settingsMoved);
    EXPECT_TRUE(mQuestions.empty());
    EXPECT_TRUE(mShown.empty());
    EXPECT_EQ(GetDBPath(), folder + L"\\history.db");
    // Checked before HasMarker, which would load the store itself and hide a move that left it
    // closed.
    EXPECT_TRUE(StoreIsLoaded());
    EXPECT_FALSE(FileExists(mHome.file(L"history.db")));
    EXPECT_FALSE(FileExists(mHome.file(SettingNames::ApplicationSettingsFile)));
    EXPECT_TRUE(HasMarker(folder + L"\\history.db"));
    EXPECT_EQ(PluginSettingsPath(), folder + L"\\");
    IniFile moved(ApplicationSettingsKind, L"");
    EXPECT_EQ(moved.path(), folder + L"\\HistoryApplicationSettings.ini");
    EXPECT_EQ(Read(IniFile(ApplicationSettingsKind, L""), SettingNames::DB, SettingNames::Path),
              folder + L"\\history.db");
    EXPECT_EQ(Read(IniFile(ApplicationSettingsKind, L""), L"Grid", L"Key"), L"kept") << "the settings moved with the file";
}

TEST_F(FolderMoveTest, HistoryReadThroughTheMapMovesWhole)
{
    StoreChatsWithAlice(20, 250);
    const std::wstring before = EveryRow();
    ASSERT_TRUE(ProcessMapsFile(mHome.file(L"history.db"))) << "the store read the history through the map";

    const std::wstring folder = mTarget.path() + L"Moved";
    const FolderMoveResult result = Move(folder);
    ASSERT_FALSE(result.failed);
    EXPECT_TRUE(result.storeOnAnotherFile);
    EXPECT_TRUE(mShown.empty());
    EXPECT_FALSE(FileExists(mHome.file(L"history.db")));
    EXPECT_EQ(GetDBPath(), folder + L"\\history.db");
    EXPECT_EQ(EveryRow(), before);
    EXPECT_EQ(std::count(before.begin(), before.end(), L'\n'), 5000);
    UnLoadConvologStore();
    EXPECT_EQ(RawDatabase(folder + L"\\history.db").Rows("pragma integrity_check;").at(0), "ok");
}

TEST_F(FolderMoveTest, HistoryMovedToANetworkDriveIsReadWithoutTheMapAndBackOnAFixedOneWithIt)
{
    StoreChatsWithAlice(5, 100);
    const std::wstring before = EveryRow();
    ASSERT_EQ(std::count(before.begin(), before.end(), L'\n'), 500);
    ASSERT_TRUE(ProcessMapsFile(GetDBPath()));

    const TempFolder network(kNetworkDrive);
    const TempFolder fixed(kOtherFixedDrive);
    const struct {
        std::wstring folder;
        bool mapped;
    } moves[] = {
        { network.path() + L"Data", false },
        { fixed.path() + L"Data", true },
        { network.path() + L"Again", false },
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(std::string(move.folder.begin(), move.folder.end()));
        const FolderMoveResult result = Move(move.folder);
        ASSERT_FALSE(result.failed);
        ASSERT_TRUE(result.storeOnAnotherFile);
        EXPECT_EQ(GetDBPath(), move.folder + L"\\history.db");
        EXPECT_EQ(EveryRow(), before);
        EXPECT_EQ(ProcessMapsFile(GetDBPath()), move.mapped);
    }
    EXPECT_TRUE(mShown.empty());
}

TEST_F(FolderMoveTest, FilesAlreadyThereAreReplacedOrKeptAsTheUserAnswers)
{
    for (bool replace : { true, false }) {
        SCOPED_TRACE(replace ? "yes" : "no");
        // The framework has already run SetUp once. Running it in each pass points the settings
        // back to mHome and puts a marked database there again, which the second pass needs
        // because the "yes" pass moved both files away.
        SetUp();
        // A new folder for each pass, so the files left by "yes" are not met by "no".
        TempFolder target;
        MakeOtherDatabase(target.file(L"history.db"));
        mLoads.loads = 0;
        WriteWholeFile(target.file(SettingNames::ApplicationSettingsFile), "[Grid]\r\nKey=theirs\r\n");
        // The list lives as long as the fixture; uncleared, it would hold four questions in the
        // second pass.
        mQuestions.clear();
        mReplaceDatabase = mReplaceSettings = replace;

        const FolderMoveResult result = Move(target.path());
        ASSERT_EQ(mQuestions.size(), 2u);
        EXPECT_EQ(mQuestions[0],
                  L"There are already exists history database in this folder. Do you want to replace it?");
        EXPECT_EQ(mQuestions[1],
                  L"There are already exists application settings in this folder. Do you want to replace it?");
        EXPECT_TRUE(result.storeOnAnotherFile) << "either way the store now works on the file in the folder";
        EXPECT_EQ(result.settingsMoved, replace);
        EXPECT_EQ(GetDBPath(), target.file(L"history.db"));
        // The database already in the folder has no marker, so finding one means that the current
        // database took its place.
        EXPECT_EQ(HasMarker(target.file(L"history.db")), replace);
        EXPECT_EQ(FileExists(mHome.file(L"history.db")), !replace) << "No leaves the current database where it is";
        // Both answers lead to the settings file in the target folder; the value tells whether it
        // is the moved one or the one that was there.
        EXPECT_EQ(Read(IniFile(ApplicationSettingsKind, L""), L"Grid", L"Key"), replace ? L"kept" : L"theirs");
        EXPECT_EQ(Read(IniFile(ApplicationSettingsKind, L""), SettingNames::DB, SettingNames::Path),
                  target.file(L"history.db"))
            << "the file now in use names the database now in use";
        // The store works on a file in target, so it is unloaded before target goes out of scope
        // at the end of the pass.
        TearDown();
    }
}

// As after a Finalize that came just before the move: the store stays away.
TEST_F(FolderMoveTest, AStoreUnloadedBeforeTheMoveIsNotLoadedByIt)
{
    UnLoadConvologStore();
    const std::wstring folder = mTarget.path() + L"Data";
    const FolderMoveResult result = Move(folder);
    EXPECT_TRUE(result.storeOnAnotherFile);
    EXPECT_FALSE(StoreIsLoaded());
    EXPECT_EQ(mLoads.loads, 0);
    EXPECT_EQ(GetDBPath(), folder + L"\\history.db");
    EXPECT_TRUE(FileExists(folder + L"\\history.db"));
}

TEST_F(FolderMoveTest, RefusedFolderTouchesNothing)
{
    const FolderMoveResult result = Move(L"relative\\folder");
    EXPECT_TRUE(result.refused);
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0].caption, L"Error");
    // No load at all means that the text is refused before the store is closed.
    EXPECT_EQ(mLoads.loads, 0);
    EXPECT_TRUE(StoreIsLoaded());
    EXPECT_EQ(GetDBPath(), mHome.file(L"history.db"));
    EXPECT_EQ(PluginSettingsPath(), mHome.path());
}

TEST_F(FolderMoveTest, FailedDatabaseMoveKeepsTheOldPathsAndReopensTheOldDatabase)
{
    // A folder in the way: the database cannot be moved onto it.
    CreateDirectoryW(mTarget.file(L"history.db").c_str(), nullptr);
    // With yes as the answer the callback lets the move go on whether or not it takes the folder
    // in the way for a file.
    mReplaceDatabase = true;
    const FolderMoveResult result = Move(mTarget.path());
    EXPECT_TRUE(result.failed);
    EXPECT_FALSE(result.storeOnAnotherFile);
    ASSERT_EQ(mShown.size(), 1u);
    // rfind from position 0 can match only at the very start, so this is a "begins with" test.
    EXPECT_EQ(mShown[0].text.rfind(L"Could not move database file", 0), 0u) << "the text starts as before";
    EXPECT_NE(mShown[0].text.find(mHome.file(L"history.db")), std::wstring::npos) << "and says where the history is";
    EXPECT_EQ(mShown[0].caption, L"Error");
    EXPECT_EQ(GetDBPath(), mHome.file(L"history.db"));
    EXPECT_TRUE(StoreIsLoaded());
    EXPECT_TRUE(HasMarker(mHome.file(L"history.db")));
    EXPECT_EQ(PluginSettingsPath(), mHome.path());
    EXPECT_TRUE(FileExists(mHome.file(SettingNames::ApplicationSettingsFile)));
}

TEST_F(FolderMoveTest, FailedSettingsMovePutsTheDatabaseBack)
{
    // Only the settings file's name is blocked. The database can therefore move first, and the
    // failure that follows has to undo a move that had succeeded.
    CreateDirectoryW(mTarget.file(SettingNames::ApplicationSettingsFile).c_str(), nullptr);
    const FolderMoveResult result = Move(mTarget.path());
    EXPECT_TRUE(result.failed);
    ASSERT_EQ(mShown.size(), 1u);
    EXPECT_EQ(mShown[0].text.rfind(L"Could not move application settings file", 0), 0u);
    EXPECT_EQ(GetDBPath(), mHome.file(L"history.db"));
    // The database must be gone from the target as well as back in mHome; a copy left behind would
    // bring up the replace question at the next try.
    EXPECT_FALSE(FileExists(mTarget.file(L"history.db")));
    EXPECT_TRUE(HasMarker(mHome.file(L"history.db")));
    EXPECT_EQ(PluginSettingsPath(), mHome.path());
}

}  // namespace
