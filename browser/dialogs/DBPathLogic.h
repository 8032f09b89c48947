// The history database's path as the settings file keeps it ([DB] Path).
#pragma once

#include "settings/IParam.h"

#include <string>

class DBPathLogic : public IParam {
public:
    // The store binding's current database path is the default.
    void Load(IIniFile* file) override;
    void Save(IIniFile* file) override;

    const std::wstring& path() const { return mPath; }
    void setPath(const std::wstring& path) { mPath = path; }

private:
    std::wstring mPath;
};
