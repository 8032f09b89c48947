// What the Security page shows and keeps: every known contact with its
// display name and whether its conversations are recorded. Each row keeps
// its contact's handle, so contacts that share a display name, or have none,
// keep their own setting.
#pragma once

#include "settings/IParam.h"

#include <functional>
#include <string>
#include <vector>

struct SecurityRow {
    std::wstring handle;
    std::wstring displayName;
    bool allowed = true;
};

class SecurityList {
public:
    using NameOf = std::function<std::wstring(const std::wstring& handle)>;

    // Reads [AllowHistory] <handle> for every known contact, "1" when
    // missing; nameOf gives a display name (none: the handle is shown).
    void Load(IIniFile* file, const std::vector<std::wstring>& handles, const NameOf& nameOf);
    // Writes "1" or "0" for every known contact, in handle order.
    void Save(IIniFile* file) const;

    // The rows sorted by display name (contacts with the same name in handle order).
    const std::vector<SecurityRow>& rows() const { return mRows; }
    void SetAllowed(size_t row, bool allowed) { mRows[row].allowed = allowed; }
    void SetAll(bool allowed);

private:
    std::vector<SecurityRow> mRows;
};
