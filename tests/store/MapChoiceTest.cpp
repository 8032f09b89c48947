// Which database files SQLite may read through a memory map, and that every
// open of the store's connection follows that choice.
#define CONVOLOG_STORE_DECLARE_EXPORTS
#include "ConvologStore.h"

#include "MapChoice.h"
#include "QueryRunner.h"
#include "TestDrives.h"
#include "TestFiles.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The map the store asks for on a local fixed drive.
constexpr int64_t kMapSize = 2147483648;

TEST(MapChoiceTest, MapsOnlyFilesThatLieOnLocalFixedDrives)
{
    const TempFolder onSystem;
    const TempFolder onFixed(kOtherFixedDrive);
    const TempFolder onNetwork(kNetworkDrive);
    const TempFolder onRemovable(kRemovableDrive);
    const TempFolder throughLink(kFixedLinkToNetworkDrive);
    for (const TempFolder* folder : { &onSystem, &onFixed, &onNetwork, &onRemovable, &throughLink })
        WriteWholeFile(folder->file(L"history.db"), "");
    const std::wstring onSystemFile = onSystem.file(L"history.db");
    std::wstring slashed = onSystemFile;
    std::replace(slashed.begin(), slashed.end(), L'\\', L'/');
    const struct {
        std::wstring path;
        bool mapped;
    } cases[] = {
        { L"C:\\", true },
        { onSystemFile, true },
        { slashed, true },
        { L"\\\\?\\" + onSystemFile, true },
        { kOtherFixedDrive, true },
        { onFixed.file(L"history.db"), true },
        { kNetworkDrive, false },
        { onNetwork.file(L"history.db"), false },
        { onRemovable.file(L"history.db"), false },
        { kFixedLinkToNetworkDrive, false },
        { throughLink.file(L"history.db"), false },
        { L"\\\\?\\" + throughLink.file(L"history.db"), false },
        { onSystem.file(L"not yet there.db"), false },
        { L"\\\\server\\share\\Convolog\\history.db", false },
        { L"//server/share/Convolog/history.db", false },
        { L"\\\\?\\UNC\\server\\share\\Convolog\\history.db", false },
        { L"\\\\?\\" + onNetwork.file(L"history.db"), false },
        { L"\\\\.\\C:", false },
        { L"\\\\?\\Volume{00000000-0000-0000-0000-000000000000}\\history.db", false },
        { L"Q:\\no drive here\\history.db", false },
        { L"", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MayMapFile(c.path), c.mapped) << std::string(c.path.begin(), c.path.end());
}

TEST(MapChoiceTest, RelativePathCountsAsTheCurrentFoldersDrive)
{
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    const TempFolder onNetwork(kNetworkDrive);
    const TempFolder onFixed;
    WriteWholeFile(onNetwork.file(L"history.db"), "");
    WriteWholeFile(onFixed.file(L"history.db"), "");
    ASSERT_TRUE(SetCurrentDirectoryW(onNetwork.path().c_str()));
    EXPECT_FALSE(MayMapFile(L"history.db"));
    ASSERT_TRUE(SetCurrentDirectoryW(onFixed.path().c_str()));
    EXPECT_TRUE(MayMapFile(L"history.db"));
    SetCurrentDirectoryW(saved);
}

int64_t ConnectionMapSize()
{
    int64_t size = -1;
    EXPECT_EQ(0, ExecuteQuery(&size, ReadInt64Column, L"pragma mmap_size;"));
    return size;
}

TEST(MapChoiceTest, EveryOpenOfTheStoreReadsAsItsDriveAllows)
{
    const std::wstring sqliteFolder = ProgramFolder();
    const struct {
        const wchar_t* drive;  // null: the temporary folder on C:
        int64_t mapSize;
    } cases[] = {
        { nullptr, kMapSize },
        { kOtherFixedDrive, kMapSize },
        { kNetworkDrive, 0 },
        { kRemovableDrive, 0 },
        { kFixedLinkToNetworkDrive, 0 },
    };
    for (const auto& c : cases) {
        const TempFolder folder = c.drive ? TempFolder(c.drive) : TempFolder();
        const std::wstring path = folder.file(L"history.db");
        SCOPED_TRACE(std::string(path.begin(), path.end()));
        ASSERT_EQ(0, CreateDB(&path, &sqliteFolder));
        EXPECT_EQ(ConnectionMapSize(), c.mapSize) << "a new file";
        CloseDB();
        ASSERT_EQ(0, InitDB(&path, &sqliteFolder, false));
        EXPECT_EQ(ConnectionMapSize(), c.mapSize) << "an existing file";
        EXPECT_EQ(1, IsBaseEmpty());
        CloseDB();
    }
}

// Needs a history made by the store on a drive whose reads fail past the
// file's first page (a FUSE folder that injects errors, reached through a
// drive letter that the prefix declares a network drive), named by
// CONVOLOG_TEST_FAILING_HISTORY.
TEST(MapChoiceTest, ReadThatTheDriveFailsIsAnErrorAndTheProcessLives)
{
    wchar_t path[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"CONVOLOG_TEST_FAILING_HISTORY", path, MAX_PATH))
        GTEST_SKIP() << "this machine has no folder whose reads fail: set CONVOLOG_TEST_FAILING_HISTORY to a "
                        "history on a drive that fails reads past the first page";
    const std::wstring history = path;
    const std::wstring sqliteFolder = ProgramFolder();
    if (InitDB(&history, &sqliteFolder, false) == 0) {
        int64_t length = 0;
        EXPECT_NE(0, ExecuteQuery(&length, ReadInt64Column, L"select sum(length(body)) from messages;"));
        CloseDB();
    }
    SUCCEED() << "the failed reads came back as errors";
}

}  // namespace
