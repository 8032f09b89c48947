/*
 * Reads one allow flag per contact into rows sorted for display, and writes the flags back by
 * handle. Row positions are fixed by the sort in Load, and callers address rows by them until the
 * next Load. Save leaves that order alone.
 */
#include "dialogs/SecurityList.h"

#include "settings/IIniFile.h"
#include "settings/SettingNames.h"
#include "util/TextConversions.h"

#include <algorithm>
#include <set>

void SecurityList::Load(IIniFile* file, const std::vector<std::wstring>& handles, const NameOf& nameOf)
{
    mRows.clear();
    std::set<std::wstring> seen;
    for (const std::wstring& handle : handles) {
        // A handle listed twice gives one row, so two ticks can never compete for the same
        // setting.
        if (!seen.insert(handle).second)
            continue;
        std::wstring value;
        file->ReadString(value, SettingNames::AllowHistory, handle, L"1");
        std::wstring name = nameOf(handle);
        mRows.push_back({ handle, name.empty() ? handle : name, FromWString<bool>(value) });
    }
    std::sort(mRows.begin(), mRows.end(), [](const SecurityRow& a, const SecurityRow& b) {
        return a.displayName != b.displayName ? a.displayName < b.displayName : a.handle < b.handle;
    });
}

void SecurityList::Save(IIniFile* file) const
{
    // Pointers are sorted instead of the rows, because the positions passed to SetAllowed depend
    // on the order of mRows.
    std::vector<const SecurityRow*> byHandle;
    for (const SecurityRow& row : mRows)
        byHandle.push_back(&row);
    std::sort(byHandle.begin(), byHandle.end(),
              [](const SecurityRow* a, const SecurityRow* b) { return a->handle < b->handle; });
    for (const SecurityRow* row : byHandle)
        file->WriteString(SettingNames::AllowHistory, row->handle, ToWString(row->allowed));
}

void SecurityList::SetAll(bool allowed)
{
    for (SecurityRow& row : mRows)
        row.allowed = allowed;
}
