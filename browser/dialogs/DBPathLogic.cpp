/*
 * Moves the database path between mPath and the settings file, with GetDBPath() as the fallback on
 * reading.
 */
#include "dialogs/DBPathLogic.h"

#include "settings/IIniFile.h"
#include "settings/SettingNames.h"
#include "storebinding/StorePaths.h"

void DBPathLogic::Load(IIniFile* file)
{
    file->ReadString(mPath, SettingNames::DB, SettingNames::Path, GetDBPath());
}

void DBPathLogic::Save(IIniFile* file)
{
    file->WriteString(SettingNames::DB, SettingNames::Path, mPath);
}
