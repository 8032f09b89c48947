// The modal "Options" dialog of the history window: a tree of page names
// and, beside it, the page of the selected name. Every page is loaded from
// the application settings file when the dialog opens and saved on "OK";
// "Cancel" saves nothing.
#pragma once

#include "dialogs/IPage.h"
#include "dialogs/PageKeyFilter.h"
#include "dialogs/SettingsFolderMove.h"

#include "DialogsResources.h"

#include <windows.h>
#include <commctrl.h>

#include <atlwin.h>

#include <memory>
#include <vector>

class ColorAttributes;
class SkypeInfo;

struct SettingsPage {
    const wchar_t* name;
    int id;
};

// The pages in tree order.
extern const SettingsPage SettingsPages[3];

// 1 "Grid settings" on the styles, 2 "Options", 3 "Security"; null for any other id.
std::unique_ptr<IPage> CreateSettingsPage(int id, ColorAttributes* styles, FileQuestion ask);

class MainDialogSettings : public ATL::CDialogImpl<MainDialogSettings> {
public:
    enum { IDD = IDD_SETTINGS };

    // styles: the copy the "Grid settings" page edits; contacts: for the
    // "Security" page. ask: the question before replacing a file when the
    // files move (AskIfFileExists outside tests).
    MainDialogSettings(ColorAttributes* styles, const SkypeInfo* contacts, FileQuestion ask);

    BEGIN_MSG_MAP(MainDialogSettings)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        NOTIFY_HANDLER(IDC_SETTINGS_TREE, TVN_SELCHANGEDW, OnSelectionChanged)
    END_MSG_MAP()

    HTREEITEM AddPage(const wchar_t* name, int id, const RECT& pageRect);
    const std::vector<std::unique_ptr<IPage>>& pages() const { return mPages; }

private:
    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled);
    LRESULT OnOk(WORD, WORD, HWND, BOOL&);
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&);
    LRESULT OnSelectionChanged(int, LPNMHDR header, BOOL&);
    void CenterOverOwner();

    HWND mTree = nullptr;
    ColorAttributes* mStyles;
    const SkypeInfo* mContacts;
    FileQuestion mAsk;
    std::vector<std::unique_ptr<IPage>> mPages;
    IPage* mCurrentPage = nullptr;
    std::unique_ptr<PageKeyFilter> mPageKeys;
};
