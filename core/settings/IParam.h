// An object that keeps settings: it reads and writes only its own sections
// and keys of a file the caller chooses and keeps.
#pragma once

class IIniFile;

class IParam {
public:
    virtual void Load(IIniFile* file) = 0;
    virtual void Save(IIniFile* file) = 0;
    virtual ~IParam() = default;
};
