// The "Security" page of the settings dialog: a check box for every known
// contact, ticked when the contact's conversations are recorded.
#pragma once

#include "dialogs/SecurityList.h"
#include "dialogs/SettingsPageBase.h"

#include "DialogsResources.h"

class SkypeInfo;

class SecurityDialog : public SettingsPageBase<SecurityDialog> {
public:
    enum { IDD = IDD_SECURITY_PAGE };

    void SetContacts(const SkypeInfo* contacts) { mContacts = contacts; }

    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    BEGIN_MSG_MAP(SecurityDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_HANDLER(IDC_SELECT_ALL, BN_CLICKED, OnSelectAll)
        COMMAND_HANDLER(IDC_DESELECT_ALL, BN_CLICKED, OnDeselectAll)
    END_MSG_MAP()

    void OnPageCreated();

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&) { return TRUE; }
    LRESULT OnSelectAll(WORD, WORD, HWND, BOOL&);
    LRESULT OnDeselectAll(WORD, WORD, HWND, BOOL&);
    void FillList();
    void CheckAll(bool checked);

    const SkypeInfo* mContacts = nullptr;
    HWND mListView = nullptr;
    SecurityList mList;
};
