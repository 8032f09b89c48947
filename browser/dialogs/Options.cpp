/*
 * Backs a settings page for the delete warning, the folder of the database and settings file, and
 * the history import. Load fills the controls; Save stores the check box first and then passes the
 * typed folder to SettingsFolderMove. The page's top window is told to reload only when the store
 * changed file, the settings moved, or an import was requested since the page was initialised.
 */
#include "dialogs/Options.h"

#include "dialogs/SettingsFolder.h"
#include "settings/IIniFile.h"
#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "storebinding/StorePaths.h"
#include "util/ModulePath.h"
#include "common/CustomMessages.h"

namespace {

// The history window: the owner of the settings dialog that holds the page.
HWND HistoryWindowOf(HWND page)
{
    return ::GetAncestor(page, GA_ROOTOWNER);
}

std::wstring WindowText(HWND control)
{
    // The reported length leaves out the terminator, so the buffer gets one character more; the
    // count actually copied then trims it, and an empty control gives an empty string.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

Options::Options(FileQuestion ask) : mReplaceQuestion(std::move(ask)) {}

void Options::OnPageCreated()
{
    mBrowse.SubclassWindow(GetDlgItem(IDC_BROWSE_FOLDER));
    SendDlgItemMessageW(IDC_DB_FOLDER, EM_LIMITTEXT, SettingsFolder::kMaxTextLength, 0);
}

LRESULT Options::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    mImportRequested = false;
    return TRUE;
}

void Options::Load(IIniFile* file)
{
    RemoveMessageLogic::Load(file);
    AttachCheckBox(m_hWnd, IDC_SHOW_DELETE_WARNING);

    DBPathLogic::Load(file);
    // The folder of path() is the default, so the box shows the database's own folder when the
    // plugin settings hold no SettingsPath.
    std::wstring databaseFolder = path();
    GetFolderOfPath(databaseFolder);
    std::wstring folder;
    IniFile(PluginSettingsKind, L"").ReadString(folder, SettingNames::HistoryApplication, SettingNames::SettingsPath,
                                                databaseFolder);
    SetDlgItemTextW(IDC_DB_FOLDER, folder.c_str());
}

void Options::Save(IIniFile* file)
{
    // The box has to be read into mAsk before the base's Save, which is given only the file.
    mAsk = IsDlgButtonChecked(IDC_SHOW_DELETE_WARNING) == BST_CHECKED;
    RemoveMessageLogic::Save(file);
    MoveFiles();
}

void Options::MoveFiles()
{
    const std::wstring currentSettings = IniFile(ApplicationSettingsKind, L"").path();
    const FolderMoveResult result =
        SettingsFolderMove(m_hWnd, mReplaceQuestion).Run(WindowText(GetDlgItem(IDC_DB_FOLDER)), currentSettings);
    // Run may have switched the store or gone back to the old one, so the path is read again
    // instead of being built from the typed text.
    setPath(GetDBPath());
    // A store on another file makes every id the window holds meaningless:
    // the window and the cache start again from the store.
    if (!result.storeOnAnotherFile && !result.settingsMoved && !mImportRequested)
        return;
    const HWND top = HistoryWindowOf(m_hWnd);
    // SendMessageW returns only after the window has handled the message, so each of these steps
    // is finished before the next begins.
    for (UINT message : { UM_SELECT_GRID_CHAT, UM_RELOAD_CACHE, UM_RELOAD_USER_LIST, UM_UPDATE_HISTORY,
                          UM_HISTORY_CHANGED, UM_UPDATE_STATUS_TEXT })
        ::SendMessageW(top, message, 0, 0);
}

LRESULT Options::OnImport(WORD, WORD, HWND, BOOL&)
{
    // Set before the send, so a later Save reloads the window even when the folder stays the same.
    mImportRequested = true;
    ::SendMessageW(HistoryWindowOf(m_hWnd), UM_IMPORT_HISTORY, 0, 0);
    return 0;
}
