/*
 * Gives the whole test program one temporary settings folder: the environment is registered while
 * globals are initialised, and GoogleTest calls its SetUp before the first test and its TearDown
 * after the last.
 */
#include "SettingsFolder.h"

#include "settings/SettingNames.h"

#include "TestFiles.h"
#include "TestHistory.h"

#include <gtest/gtest.h>

namespace {

class SettingsFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        mFolder = std::make_unique<TempFolder>();
        UseSettingsFolder(mFolder->path());
        path = mFolder->file(SettingNames::ApplicationSettingsFile);
    }
    void TearDown() override { mFolder.reset(); }

    std::wstring path;

private:
    std::unique_ptr<TempFolder> mFolder;
};

// GoogleTest owns the environment and deletes it, so this pointer must not be deleted.
SettingsFolderEnvironment* const g_environment =
    static_cast<SettingsFolderEnvironment*>(::testing::AddGlobalTestEnvironment(new SettingsFolderEnvironment));

}  // namespace

// Empty until SetUp has run, so it is of use only from within tests.
const std::wstring& TestSettingsPath() { return g_environment->path; }
