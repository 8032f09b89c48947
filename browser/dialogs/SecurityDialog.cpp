/*
 * Shows one check box row per contact and carries the ticks between the list control and a
 * SecurityList. Load reads the settings into mList and FillList copies its rows into the control;
 * Save goes the other way. Ticks, including those set by the two select buttons, live only in the
 * control until Save runs. The item's lParam links a control row to its place in mList.
 */
#include "dialogs/SecurityDialog.h"

#include "skype/SkypeInfo.h"

#include <commctrl.h>

void SecurityDialog::OnPageCreated()
{
    mListView = GetDlgItem(IDC_SECURITY_LIST);
    const LONG_PTR wanted =
        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_NOCOLUMNHEADER | LVS_SORTASCENDING | LVS_REPORT;
    // Only missing style bits are added; whatever else the dialog template set is kept.
    const LONG_PTR style = ::GetWindowLongPtrW(mListView, GWL_STYLE);
    if ((style & wanted) != wanted)
        ::SetWindowLongPtrW(mListView, GWL_STYLE, style | wanted);
    ListView_SetExtendedListViewStyle(mListView, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.pszText = const_cast<LPWSTR>(L"");
    // A list in report view shows no rows without a column, so one with an empty title is
    // inserted.
    ListView_InsertColumn(mListView, 0, &column);
}

void SecurityDialog::Load(IIniFile* file)
{
    std::vector<std::wstring> handles;
    if (mContacts)
        handles = mContacts->GetUserHandles();
    // The callback runs once per distinct handle, so with no mContacts the empty handle list keeps
    // the null pointer from being used.
    mList.Load(file, handles, [this](const std::wstring& handle) { return mContacts->GetUserName(handle); });
    FillList();
}

// Each row carries its position in the list of contacts, so it finds its
// own contact whatever its text and wherever the sorted list put it.
void SecurityDialog::FillList()
{
    ListView_DeleteAllItems(mListView);
    const std::vector<SecurityRow>& rows = mList.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<LPWSTR>(rows[i].displayName.c_str());
        item.lParam = static_cast<LPARAM>(i);
        // The control sorts as it inserts, so the new item may land elsewhere than i; the tick
        // must go to the returned index.
        const int at = ListView_InsertItem(mListView, &item);
        ListView_SetCheckState(mListView, at, rows[i].allowed);
    }
    // Measured after the rows are in, so that the longest name sets the width.
    ListView_SetColumnWidth(mListView, 0, LVSCW_AUTOSIZE);
}

void SecurityDialog::Save(IIniFile* file)
{
    const int count = ListView_GetItemCount(mListView);
    for (int i = 0; i < count; ++i) {
        LVITEMW item = {};
        item.mask = LVIF_PARAM;
        item.iItem = i;
        // The bounds test guards SetAllowed, which indexes the rows unchecked.
        if (ListView_GetItem(mListView, &item) && static_cast<size_t>(item.lParam) < mList.rows().size())
            mList.SetAllowed(static_cast<size_t>(item.lParam), ListView_GetCheckState(mListView, i) != FALSE);
    }
    mList.Save(file);
}

void SecurityDialog::CheckAll(bool checked)
{
    const int count = ListView_GetItemCount(mListView);
    for (int i = 0; i < count; ++i)
        ListView_SetCheckState(mListView, i, checked);
}

LRESULT SecurityDialog::OnSelectAll(WORD, WORD, HWND, BOOL&)
{
    CheckAll(true);
    return 0;
}

LRESULT SecurityDialog::OnDeselectAll(WORD, WORD, HWND, BOOL&)
{
    CheckAll(false);
    return 0;
}
