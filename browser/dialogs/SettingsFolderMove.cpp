#include "dialogs/SettingsFolderMove.h"

#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StorePaths.h"
#include "util/FileMoves.h"
#include "util/MessageBoxes.h"
#include "util/ModulePath.h"

namespace {

constexpr wchar_t kReplaceDatabase[] =
    L"There are already exists history database in this folder. Do you want to replace it?";
constexpr wchar_t kReplaceSettings[] =
    L"There are already exists application settings in this folder. Do you want to replace it?";
constexpr wchar_t kDatabaseNotMoved[] = L"Could not move database file";
constexpr wchar_t kSettingsNotMoved[] = L"Could not move application settings file";

std::wstring FolderOf(std::wstring path)
{
    GetFolderOfPath(path);
    return path;
}

}  // namespace

SettingsFolderMove::SettingsFolderMove(HWND owner, FileQuestion ask) : mOwner(owner), mAsk(std::move(ask)) {}

void SettingsFolderMove::Tell(const std::wstring& text)
{
    ShowMessageBox(mOwner, text, L"Error", MB_OK);
}

// While the store is away. A database that does not exist yet has nothing to move.
bool SettingsFolderMove::MoveDatabase(const std::wstring& from, const std::wstring& to, bool replace)
{
    if (!replace || !FileExistsAt(from))
        return true;
    return MoveFileReplacing(from, to);
}

FolderMoveResult SettingsFolderMove::Run(const std::wstring& folderText, const std::wstring& settingsPath)
{
    FolderMoveResult result;
    FolderTarget target;
    std::wstring refusal;
    if (!SettingsFolder::Prepare(folderText, target, refusal)) {
        Tell(refusal);
        result.refused = true;
        return result;
    }

    const std::wstring oldDb = GetDBPath();
    const bool dbMoves = !SettingsFolder::SamePath(target.dbPath, oldDb);
    const bool settingsMove = !SettingsFolder::SamePath(target.settingsPath, settingsPath);
    // Both answers are known before anything is touched.
    const bool replaceDb = dbMoves && mAsk(kReplaceDatabase, target.dbPath);
    const bool replaceSettings = settingsMove && mAsk(kReplaceSettings, target.settingsPath);

    const std::wstring newDb = dbMoves ? target.dbPath : oldDb;
    if (dbMoves) {
        bool moved;
        {
            // Other threads wait for the store until it is back, on the file where it now lies.
            StoreMove away;
            moved = MoveDatabase(oldDb, newDb, replaceDb);
            if (moved)
                SetDBPath(newDb);
        }
        if (!moved) {
            Tell(std::wstring(kDatabaseNotMoved) + L".\n\nThe history stays in \"" + oldDb + L"\".");
            result.failed = true;
            return result;
        }
    }

    if (replaceSettings && FileExistsAt(settingsPath) && !MoveFileReplacing(settingsPath, target.settingsPath)) {
        if (dbMoves) {
            StoreMove back;
            if (replaceDb && FileExistsAt(newDb))
                MoveFileReplacing(newDb, oldDb);
            SetDBPath(oldDb);
        }
        Tell(std::wstring(kSettingsNotMoved) + L".\n\nThe history and the settings stay in their folders.");
        result.failed = true;
        return result;
    }

    const std::wstring settingsFolder = settingsMove ? target.folder : FolderOf(settingsPath);
    IniFile(PluginSettingsKind, L"").WriteString(SettingNames::HistoryApplication, SettingNames::SettingsPath,
                                                 settingsFolder);
    MakeApplicationSettingsFile()->WriteString(SettingNames::DB, SettingNames::Path, newDb);
    result.storeOnAnotherFile = dbMoves;
    result.settingsMoved = replaceSettings;
    return result;
}
