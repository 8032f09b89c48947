// The "Options" page of the settings dialog: asking before deleting, the
// folder of the history database and the settings file, and the import of
// Skype's own history.
#pragma once

#include "dialogs/BrowseFolderButton.h"
#include "dialogs/DBPathLogic.h"
#include "common/RemoveMessageLogic.h"
#include "dialogs/SettingsFolderMove.h"
#include "dialogs/SettingsPageBase.h"

#include "DialogsResources.h"

// Its Load and Save stand for those of all its settings bases.
class Options : public SettingsPageBase<Options>, public RemoveMessageLogic, public DBPathLogic {
public:
    enum { IDD = IDD_OPTIONS_PAGE };

    // ask: the question before a file in the new folder is replaced.
    explicit Options(FileQuestion ask);

    void Load(IIniFile* file) override;
    // Writes the delete setting, then moves the files into the folder shown.
    void Save(IIniFile* file) override;

    BEGIN_MSG_MAP(Options)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_HANDLER(IDC_IMPORT_HISTORY, BN_CLICKED, OnImport)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    void OnPageCreated();

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnImport(WORD, WORD, HWND, BOOL&);
    void MoveFiles();

    FileQuestion mReplaceQuestion;
    CBrowseFolderButton mBrowse{ IDC_DB_FOLDER };
    bool mImportRequested = false;
};
