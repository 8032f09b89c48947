#include "dialogs/BrowseFolderButton.h"

#include "dialogs/SettingsFolder.h"
#include "util/ComApartment.h"

#include <shlobj.h>

namespace {

// The shell allocates the item list; it goes back to the shell's allocator.
struct ItemList {
    explicit ItemList(PIDLIST_ABSOLUTE list) : list(list) {}
    ~ItemList() { CoTaskMemFree(list); }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    PIDLIST_ABSOLUTE list;
};

}  // namespace

LRESULT CBrowseFolderButton::OnClicked(WORD, WORD, HWND, BOOL&)
{
    // The folder browser wants the calling thread in an apartment.
    ComApartment apartment;
    BROWSEINFOW info = {};
    info.hwndOwner = ::GetActiveWindow();
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    ItemList chosen(SHBrowseForFolderW(&info));
    if (chosen.list == nullptr)
        return 0;
    wchar_t folder[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(chosen.list, folder))
        return 0;
    ::SetDlgItemTextW(GetParent(), mEditId, SettingsFolder::AddTrailingBackslash(folder).c_str());
    return 0;
}
