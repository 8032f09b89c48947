// The plugin object set up in-process as the plugin host would set it up,
// over the simulated Skype client, in a fresh user profile folder.
#pragma once

#include <windows.h>

#include "plugin/ConvologCore.h"
#include "plugin/HostedPlugin.h"

#include "HostCallback.h"
#include "RawDatabase.h"
#include "SkypeDriver.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class HistoryCache;

class RecordingFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signed-in user "me" with contacts alice, bob and carol, a chat with
    // alice and a group chat with alice and bob; the client is started.
    void SetUpClient();
    // Creates the plugin object as DllInitSkypeExtmod does, with the browser's
    // makers unless others are given.
    void CreatePlugin() { CreatePlugin(Makers()); }
    void CreatePlugin(HistoryBrowserMakers makers);
    // The browser's makers; the cache made is kept in mCache.
    HistoryBrowserMakers Makers();
    void FinalizePlugin();
    // Makes the per-user folder with [Logging] LoggingInfo 1 before the plugin object exists.
    void SwitchLoggingOn();
    // The client's events handled, however busy the machine.
    void Pump() { ASSERT_TRUE(SkypeDriver_WaitForEvents(30000)); }

    // A message arriving in a chat of the client; time 0 is now.
    void Receive(const wchar_t* chat, long id, const wchar_t* from, const wchar_t* body, long status);
    void EndCall(long id, const wchar_t* partner, long type, long duration, long status,
                 std::vector<const wchar_t*> participants = {}, long conferenceId = 0);

    std::wstring SkypeFolder() const;  // Skype's folder of "me", ending in "\"
    std::wstring ProfileFolder() const { return SkypeFolder() + L"Convolog\\"; }
    std::unique_ptr<RawDatabase> Database() const;
    std::vector<std::string> Commands() const;
    static std::wstring Today();

    TempFolder mUserProfile;
    HostCallback mHost;
    ISkypeExtmod* mPlugin = nullptr;
    // The history cache of the plugin object's handler, while both exist.
    HistoryCache* mCache = nullptr;
};

// The plugin object made over the client of SetUpClient, as most tests begin.
class PluginTest : public RecordingFixture {
protected:
    void SetUp() override;
};
