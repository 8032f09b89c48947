/*
 * Runs the plugin object inside the test process against a simulated Skype client, with
 * USERPROFILE pointing at a temporary folder so that each test has its own settings and database.
 * The helpers trigger client events through the SkypeDriver calls and pump them, so their effects
 * can be checked as soon as a helper returns. Tear-down takes the plugin, the store, logging, the
 * client and COM away in that order.
 */
#include "RecordingFixture.h"
#include "BrowserMakers.h"

#include "history/HistoryCache.h"
#include "settings/IniFile.h"
#include "storebinding/StoreBinding.h"
#include "util/LocalTime.h"
#include "util/Logging.h"

#include <comdef.h>

void RecordingFixture::SetUp()
{
    CoInitialize(nullptr);
    // path() ends in a backslash; the last character is cut so that the variable holds the folder
    // without one.
    SetEnvironmentVariableW(L"USERPROFILE", mUserProfile.path().substr(0, mUserProfile.path().size() - 1).c_str());
    IniFile(PluginSettingsKind, ProgramFolder());  // the plugin settings file of a fresh process
    SkypeDriver_Reset();
}

void RecordingFixture::TearDown()
{
    // Does nothing when the test has finalized already. It precedes the unloading of the store and
    // CoUninitialize because a living plugin may still need both.
    FinalizePlugin();
    UnLoadConvologStore();
    SetLoggingOn(false);
    SkypeDriver_Reset();
    CoUninitialize();
}

void PluginTest::SetUp()
{
    RecordingFixture::SetUp();
    SetUpClient();
    CreatePlugin();
}

void RecordingFixture::SetUpClient()
{
    // Carol is a contact in neither chat, so a test can bring her in as a new member.
    SkypeDriver_SetCurrentUser(L"me", L"Myself", L"Me");
    SkypeDriver_AddContact(L"alice", L"Alice Smith", L"Alice");
    SkypeDriver_AddContact(L"bob", L"Bob Brown", L"Bob");
    SkypeDriver_AddContact(L"carol", L"Carol White", L"Carol");
    const wchar_t* pair[] = {L"me", L"alice"};
    SkypeDriver_AddChat(L"#me/$alice", pair, 2);
    const wchar_t* group[] = {L"me", L"alice", L"bob"};
    SkypeDriver_AddChat(L"#me/$group", group, 3);
    SkypeDriver_Start();
}

void RecordingFixture::CreatePlugin(HistoryBrowserMakers makers)
{
    CreateHostedPlugin(L"host text", &mHost, &mPlugin, nullptr, makers);
    ASSERT_NE(nullptr, mPlugin);
    Pump();
}

HistoryBrowserMakers RecordingFixture::Makers()
{
    HistoryBrowserMakers makers = BrowserMakers();
    makers.makeCache = [this](SkypeInfo* contacts) {
        auto cache = std::make_unique<HistoryCache>(contacts);
        // Only a view: the returned unique_ptr owns the cache, so mCache must not be used after
        // the plugin's handler is gone.
        mCache = cache.get();
        return cache;
    };
    return makers;
}

void RecordingFixture::SwitchLoggingOn()
{
    // CreateDirectoryW makes one level at a time, so parents come first.
    CreateDirectoryW((mUserProfile.path() + L"Application Data").c_str(), nullptr);
    CreateDirectoryW((mUserProfile.path() + L"Application Data\\Skype").c_str(), nullptr);
    CreateDirectoryW(SkypeFolder().c_str(), nullptr);
    CreateDirectoryW(ProfileFolder().c_str(), nullptr);
    WritePrivateProfileStringW(L"Logging", L"LoggingInfo", L"1",
                               (ProfileFolder() + L"HistoryApplicationSettings.ini").c_str());
}

void RecordingFixture::FinalizePlugin()
{
    if (!mPlugin)
        return;
    EXPECT_EQ(S_OK, mPlugin->Finalize());
    // Cleared so that the call from TearDown does not finalize a second time.
    mPlugin = nullptr;
}

void RecordingFixture::Receive(const wchar_t* chat, long id, const wchar_t* from, const wchar_t* body, long status)
{
    SkypeDriverMessage message = {id, 0, from, from, 0, body};
    SkypeDriver_ReceiveMessage(chat, &message, status);
    Pump();
}

void RecordingFixture::EndCall(long id, const wchar_t* partner, long type, long duration, long status,
                               std::vector<const wchar_t*> participants, long conferenceId)
{
    // Differs from the handle, so stored text shows which of the two was used. The local must
    // outlive the driver call, which gets its buffer.
    std::wstring partnerName = std::wstring(partner) + L" shown";
    SkypeDriverCall call = {id,   0, partner, partnerName.c_str(), conferenceId, type, duration, participants.data(),
                            static_cast<int>(participants.size())};
    SkypeDriver_EndCall(&call, status);
    Pump();
}

std::wstring RecordingFixture::SkypeFolder() const
{
    return mUserProfile.path() + L"Application Data\\Skype\\me\\";
}

std::unique_ptr<RawDatabase> RecordingFixture::Database() const
{
    return std::make_unique<RawDatabase>(ProfileFolder() + L"history.db");
}

std::vector<std::string> RecordingFixture::Commands() const
{
    std::vector<std::string> commands;
    for (int i = 0; i < SkypeDriver_GetCommandCount(); ++i) {
        wchar_t text[1024] = L"";
        SkypeDriver_GetCommand(i, text, 1024);
        commands.push_back(static_cast<const char*>(_bstr_t(text)));
    }
    return commands;
}

std::wstring RecordingFixture::Today()
{
    return TodayAsYYYYMMDD();
}
