/*
 * Checks where the two settings files are looked for, how values travel through them, and how a
 * user's folders are derived from a handle. The location of the plugin settings file is remembered
 * for the whole process: building an IniFile of that kind with a folder sets it, and an empty
 * folder asks for the remembered one. The application settings file is then found through the
 * SettingsPath value in that plugin file, so most tests set up the plugin file first. A fixture
 * puts the remembered place back and deletes leftover files around each test.
 */
#include "settings/IniFile.h"
#include "settings/SettingNames.h"
#include "settings/UserPaths.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Each test starts as a fresh process would: no remembered plugin settings
// file, and none of the files next to the test program.
class SettingsFixture : public ::testing::Test {
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }

    static void Forget()
    {
        // Building the object is enough: the temporary is gone at the end of the line, but the
        // folder it was given stays remembered. This has to run before each test as well as after
        // it, since other code in the process may have left another folder.
        IniFile(PluginSettingsKind, ProgramFolder());  // the plugin settings file of a fresh process
        DeleteFileW((ProgramFolder() + SettingNames::PluginSettingsFile).c_str());
        DeleteFileW((ProgramFolder() + SettingNames::ApplicationSettingsFile).c_str());
    }

    // Returns the value directly so that it fits into a comparison. "default" as the result means
    // that the key or its section was not found.
    static std::wstring Read(IIniFile& file, const std::wstring& section, const std::wstring& key,
                             const std::wstring& defaultValue = L"default")
    {
        std::wstring value;
        file.ReadString(value, section, key, defaultValue);
        return value;
    }

    TempFolder mProfile;
    TempFolder mOther;
};

}  // namespace

TEST_F(SettingsFixture, BeforeSetUpBothFilesLieNextToTheCoreLibrary)
{
    EXPECT_EQ(ProgramFolder() + L"PluginSettings.ini", IniFile(PluginSettingsKind, L"").path());
    EXPECT_EQ(ProgramFolder() + L"HistoryApplicationSettings.ini", IniFile(ApplicationSettingsKind, L"").path());

    // Unless that plugin settings file names another folder.
    IniFile(PluginSettingsKind, L"").WriteString(L"HistoryApplication", L"SettingsPath", mOther.path());
    // The folder is looked up anew when an object is built, so a SettingsPath written a moment ago
    // already counts.
    EXPECT_EQ(mOther.file(L"HistoryApplicationSettings.ini"), IniFile(ApplicationSettingsKind, L"").path());
}

TEST_F(SettingsFixture, TheSetUpFolderIsRememberedAndTheApplicationFileFollowsSettingsPath)
{
    IniFile setUp(PluginSettingsKind, mProfile.path());
    EXPECT_EQ(mProfile.file(L"PluginSettings.ini"), setUp.path());
    EXPECT_EQ(mProfile.file(L"PluginSettings.ini"), IniFile(PluginSettingsKind, L"").path());

    setUp.WriteString(SettingNames::HistoryApplication, SettingNames::SettingsPath, mProfile.path());
    // For the application kind the folder argument has no say; the path comes from SettingsPath
    // alone.
    IniFile application(ApplicationSettingsKind, L"ignored");
    EXPECT_EQ(mProfile.file(L"HistoryApplicationSettings.ini"), application.path());
    // The cast relies on the factory making an IniFile, as path() is reached through that class
    // here. The temporary owner lives until the whole comparison is done.
    EXPECT_EQ(mProfile.file(L"HistoryApplicationSettings.ini"), static_cast<IniFile&>(*MakeApplicationSettingsFile()).path());

    // The settings dialog moves the file: the next one built is in the new folder.
    IniFile(PluginSettingsKind, L"").WriteString(L"HistoryApplication", L"SettingsPath", mOther.path());
    EXPECT_EQ(mOther.file(L"HistoryApplicationSettings.ini"), IniFile(ApplicationSettingsKind, L"").path());
    // Nothing may have been written to the program folder once another folder was set up.
    EXPECT_FALSE(FileExists(ProgramFolder() + L"PluginSettings.ini"));
}

TEST_F(SettingsFixture, ValuesGoToTheFileAtOnce)
{
    // Without this step the application file would be the one next to the test program instead of
    // the one in the temporary folder.
    IniFile(PluginSettingsKind, mProfile.path()).WriteString(L"HistoryApplication", L"SettingsPath", mProfile.path());
    std::unique_ptr<IIniFile> writer = MakeApplicationSettingsFile();
    // Success is any value other than zero, so the result is compared with FALSE and not with
    // TRUE.
    EXPECT_NE(FALSE, writer->WriteString(L"Logging", L"LoggingInfo", L"1"));
    EXPECT_NE(FALSE, writer->WriteString(L"AllowHistory", L"alice", L"0"));
    EXPECT_NE(FALSE, writer->WriteString(L"AllowHistory", L"bob", L"1"));
    writer->WriteString(L"DB", L"Path", L"C:\\Users\\x\\history \u00e9t\u00e9.db");

    // A second object reads while the writer still exists, so the values must already be in the
    // file and cannot be waiting in the writer.
    std::unique_ptr<IIniFile> reader = MakeApplicationSettingsFile();
    EXPECT_EQ(L"1", Read(*reader, L"Logging", L"LoggingInfo"));
    EXPECT_EQ(L"0", Read(*reader, L"AllowHistory", L"alice"));
    EXPECT_EQ(L"C:\\Users\\x\\history \u00e9t\u00e9.db", Read(*reader, L"DB", L"Path"));
    EXPECT_EQ(L"default", Read(*reader, L"AllowHistory", L"carol"));
    EXPECT_EQ(L"default", Read(*reader, L"NoSection", L"alice"));

    EXPECT_NE(FALSE, reader->DeleteSection(L"AllowHistory"));
    // Now the roles are reversed: the writer has to notice what the reader deleted, which a copy
    // of the values kept in memory would miss.
    EXPECT_EQ(L"default", Read(*writer, L"AllowHistory", L"alice"));
    EXPECT_EQ(L"default", Read(*writer, L"AllowHistory", L"bob"));
    EXPECT_EQ(L"1", Read(*writer, L"Logging", L"LoggingInfo"));

    // Removing a section that is not there succeeds and changes nothing.
    std::string before = ReadWholeFile(mProfile.file(L"HistoryApplicationSettings.ini"));
    EXPECT_NE(FALSE, writer->DeleteSection(L"NeverWritten"));
    EXPECT_EQ(before, ReadWholeFile(mProfile.file(L"HistoryApplicationSettings.ini")));
}

TEST_F(SettingsFixture, AMissingFileReadsAsDefaultsAndLongValuesAreCut)
{
    IniFile missing(PluginSettingsKind, mProfile.path() + L"nowhere\\");
    EXPECT_EQ(L"fallback", Read(missing, L"HistoryApplication", L"SettingsPath", L"fallback"));

    // Replaces the missing folder as the remembered one, since the object above set that too.
    IniFile file(PluginSettingsKind, mProfile.path());
    file.WriteString(L"Long", L"Value", std::wstring(12000, L'x'));
    // At most 9999 characters come back, so the last 2001 of the 12000 are cut off without an
    // error.
    EXPECT_EQ(std::wstring(9999, L'x'), Read(file, L"Long", L"Value"));
}

TEST_F(SettingsFixture, AnUnknownKindHasNoFile)
{
    // The value 7 is neither of the two known kinds. The object can still be built, but it has an
    // empty path, reads give the default and writes report FALSE.
    IniFile none(static_cast<IniFileKind>(7), mProfile.path());
    EXPECT_TRUE(none.path().empty());
    EXPECT_EQ(L"default", Read(none, L"Logging", L"LoggingInfo"));
    EXPECT_EQ(FALSE, none.WriteString(L"Logging", L"LoggingInfo", L"1"));
    EXPECT_EQ(FALSE, none.DeleteSection(L"Logging"));
    // And it does not change the remembered plugin settings file.
    EXPECT_EQ(ProgramFolder() + L"PluginSettings.ini", IniFile(PluginSettingsKind, L"").path());
}

TEST_F(SettingsFixture, ANewFileKeepsTextOutsideTheAnsiCodePageAndAnOldFileStaysAsItIs)
{
    // Cyrillic, an emoji that takes two UTF-16 units, and a Chinese character: no single ANSI code
    // page holds them together.
    const std::wstring value = L"\u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600 C:\\Users\\\u674e\\";
    IniFile created(PluginSettingsKind, mProfile.path());
    EXPECT_NE(FALSE, created.WriteString(L"HistoryApplication", L"SettingsPath", value));
    EXPECT_EQ(value, Read(created, L"HistoryApplication", L"SettingsPath"));
    // Position 0 means the file starts with these two bytes, the byte order mark of little-endian
    // UTF-16.
    EXPECT_EQ(0u, ReadWholeFile(created.path()).find("\xFF\xFE"));

    // A file written before keeps its encoding and its values.
    IniFile old(PluginSettingsKind, mOther.path());
    WriteWholeFile(old.path(), "[Logging]\r\nLoggingInfo=1\r\n");
    EXPECT_NE(FALSE, old.WriteString(L"DB", L"Path", L"C:\\history.db"));
    EXPECT_EQ(L"1", Read(old, L"Logging", L"LoggingInfo"));
    EXPECT_EQ(L"C:\\history.db", Read(old, L"DB", L"Path"));
    // The old text still stands at the very start, so no byte order mark was put in front of it.
    EXPECT_EQ(0u, ReadWholeFile(old.path()).find("[Logging]"));
}

TEST(UserPaths, FolderNamesEscapeWhatAFolderCannotHoldAndKeepEverythingElse)
{
    // An escaped character becomes "#" and its code in two lowercase hex digits: a colon is 3a,
    // and a tab is 09 with its leading zero. The "#" itself, blanks and letters outside ASCII stay
    // as they are.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"anna.berg", L"anna.berg"},
        {L"live:anna.smith_1", L"live#3aanna.smith_1"},
        {L"a<b>c\"d|e?f*g", L"a#3cb#3ec#22d#7ce#3ff#2ag"},
        {L"tab\there", L"tab#09here"},
        {L"\u674e #1", L"\u674e #1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, UserFolderName(c.first));
}

TEST(UserPaths, EveryPathComesFromTheModuleFolderTheProfileAndTheHandle)
{
    // The module folder comes with its closing backslash and the profile without one. The handle
    // is escaped on its way into the path, so "live:x" becomes "live#3ax".
    UserPaths paths = ComputeUserPaths(L"C:\\Program\\", L"C:\\Users\\x", L"live:x");
    EXPECT_EQ(L"C:\\Program\\", paths.moduleFolder);
    EXPECT_EQ(L"C:\\Program\\ConvologStore.dll", paths.storeLibrary);
    EXPECT_EQ(L"C:\\Users\\x\\Application Data\\Skype\\live#3ax\\", paths.skypeFolder);
    EXPECT_EQ(paths.skypeFolder + L"config.xml", paths.skypeConfigFile);
    EXPECT_EQ(paths.skypeFolder + L"Convolog\\", paths.profileFolder);
    EXPECT_EQ(paths.profileFolder + L"history.db", paths.defaultDatabase);

    UserPaths nobody = ComputeUserPaths(L"C:\\Program\\", L"C:\\Users\\x", L"");
    EXPECT_TRUE(nobody.profileFolder.empty());
    EXPECT_TRUE(nobody.skypeConfigFile.empty());
    // Without a handle there is no profile folder to put in front, which leaves the bare file
    // name.
    EXPECT_EQ(L"history.db", nobody.defaultDatabase);
}
