// A fresh folder with a database path in it, and the folder of sqlite3.dll.
#pragma once

#define CONVOLOG_STORE_DECLARE_EXPORTS
#include "ConvologStore.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

class StoreFixture : public ::testing::Test {
protected:
    void TearDown() override { CloseDB(); }

    int Create() { return CreateDB(&mDbPath, &mSqliteFolder); }
    int Open() { return InitDB(&mDbPath, &mSqliteFolder, false); }

    TempFolder mFolder;
    std::wstring mDbPath = mFolder.file(L"history.db");
    std::wstring mSqliteFolder = ProgramFolder();
};
