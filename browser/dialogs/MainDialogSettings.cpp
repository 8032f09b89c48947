/*
 * Builds the settings pages, ties each one to a tree item and passes loading and saving on to
 * them. mPages owns the pages, while the tree items and mCurrentPage hold plain pointers to them.
 * OnInitDialog creates all pages before it loads any, and a change of selection in the tree swaps
 * the visible page. OK saves the pages in tree order before the dialog ends.
 */
#include "dialogs/MainDialogSettings.h"

#include "dialogs/FontColourDialog.h"
#include "dialogs/Options.h"
#include "dialogs/SecurityDialog.h"
#include "settings/IniFile.h"

// The ids must match the cases in CreateSettingsPage; the names are the texts in the tree.
const SettingsPage SettingsPages[3] = { { L"Grid settings", 1 }, { L"Options", 2 }, { L"Security", 3 } };

std::unique_ptr<IPage> CreateSettingsPage(int id, ColorAttributes* styles, FileQuestion ask)
{
    switch (id) {
    case 1:
        return std::make_unique<FontColourDialog>(styles);
    case 2:
        return std::make_unique<Options>(std::move(ask));
    case 3:
        return std::make_unique<SecurityDialog>();
    default:
        return nullptr;
    }
}

MainDialogSettings::MainDialogSettings(ColorAttributes* styles, const SkypeInfo* contacts, FileQuestion ask)
    : mStyles(styles), mContacts(contacts), mAsk(std::move(ask))
{
}

void MainDialogSettings::CenterOverOwner()
{
    RECT owner;
    const HWND ownerWindow = GetWindow(GW_OWNER);
    // Without an owner, or if its rectangle cannot be read, the dialog is centred in the work area
    // of the primary monitor.
    if (ownerWindow == nullptr || !::GetWindowRect(ownerWindow, &owner))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &owner, 0);
    RECT self;
    GetWindowRect(&self);
    const int width = self.right - self.left;
    const int height = self.bottom - self.top;
    // With an owner from 100 to 900 and a dialog 400 wide, the left side is 100 + (800 - 400) / 2
    // = 300.
    SetWindowPos(nullptr, owner.left + (owner.right - owner.left - width) / 2,
                 owner.top + (owner.bottom - owner.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// An id without a page still gets a tree item, but with lParam 0, which OnSelectionChanged checks
// for.
HTREEITEM MainDialogSettings::AddPage(const wchar_t* name, int id, const RECT& pageRect)
{
    TVINSERTSTRUCTW insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<LPWSTR>(name);
    std::unique_ptr<IPage> page = CreateSettingsPage(id, mStyles, mAsk);
    if (page) {
        page->Create(m_hWnd, pageRect.left, pageRect.top, pageRect.right - pageRect.left,
                     pageRect.bottom - pageRect.top);
        if (auto* security = dynamic_cast<SecurityDialog*>(page.get()))
            security->SetContacts(mContacts);
        // The pointer is taken before the move empties "page". It stays valid when mPages grows,
        // since only the unique_ptr moves and not the page itself.
        insert.item.lParam = reinterpret_cast<LPARAM>(page.get());
        mPages.push_back(std::move(page));
    }
    return reinterpret_cast<HTREEITEM>(::SendMessageW(mTree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

LRESULT MainDialogSettings::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterOverOwner();
    mTree = GetDlgItem(IDC_SETTINGS_TREE);
    const HWND frameBox = GetDlgItem(IDC_SETTINGS_FRAME);
    // Below the pages: Wine paints a group box over the siblings beneath it.
    ::SetWindowPos(frameBox, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The frame is read in screen coordinates and mapped to the dialog's client area, which is
    // what IPage::Create expects.
    RECT frame;
    ::GetWindowRect(frameBox, &frame);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&frame), 2);
    const RECT pageRect = { frame.left + 5, frame.top + 10, frame.left + 5 + (frame.right - frame.left),
                            frame.top + 10 + (frame.bottom - frame.top) };

    const HTREEITEM first = AddPage(SettingsPages[0].name, SettingsPages[0].id, pageRect);
    // Selecting the item sends TVN_SELCHANGED, and OnSelectionChanged then shows the first page.
    // The tree item must therefore already carry its page.
    TreeView_SelectItem(mTree, first);
    for (size_t i = 1; i < std::size(SettingsPages); ++i)
        AddPage(SettingsPages[i].name, SettingsPages[i].id, pageRect);

    // Loading waits until the pages have their windows, so that a page can put the values into its
    // controls. The file is a temporary of this statement, so a page must not keep the pointer.
    for (const auto& page : mPages)
        page->Load(MakeApplicationSettingsFile().get());
    mPageKeys = std::make_unique<PageKeyFilter>(m_hWnd);
    return TRUE;
}

LRESULT MainDialogSettings::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    mPageKeys.reset();
    // The message counts as unhandled, so that the default processing of WM_DESTROY still takes
    // place.
    handled = FALSE;
    return 0;
}

// Each page gets a file built after the previous page saved, so a page saves
// into the settings file at its new place when "Options" has just moved it.
LRESULT MainDialogSettings::OnOk(WORD, WORD, HWND, BOOL&)
{
    for (const auto& page : mPages)
        page->Save(MakeApplicationSettingsFile().get());
    EndDialog(IDOK);
    return 0;
}

LRESULT MainDialogSettings::OnCancel(WORD, WORD, HWND, BOOL&)
{
    EndDialog(IDCANCEL);
    return 0;
}

LRESULT MainDialogSettings::OnSelectionChanged(int, LPNMHDR header, BOOL&)
{
    const auto* change = reinterpret_cast<const NMTREEVIEWW*>(header);
    TVITEMW item = {};
    item.mask = TVIF_PARAM;
    item.hItem = change->itemNew.hItem;
    ::SendMessageW(mTree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // The old page is hidden first because all pages lie in the same place. For an item without a
    // page, nothing is shown in its stead.
    if (mCurrentPage)
        mCurrentPage->Show(SW_HIDE);
    if (auto* page = reinterpret_cast<IPage*>(item.lParam)) {
        mCurrentPage = page;
        mCurrentPage->Show(SW_SHOW);
    }
    return 0;
}
