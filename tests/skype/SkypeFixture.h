// A fresh simulated client for each test, a Skype object created the way the
// core creates it, and a sink that records the events it is given.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <gtest/gtest.h>

#include <atlbase.h>
#include <atlcom.h>

#include <functional>
#include <string>
#include <vector>

#include "SkypeApi.h"
#include "SkypeDriver.h"

// Creates the class by its id, runs it and asks for the interface.
ISkypePtr CreateSkype();

struct RecordedEvent {
    DISPID id;
    long status;
    std::wstring text;
    DWORD threadId;
};

extern _ATL_FUNC_INFO kStatusInfo;
extern _ATL_FUNC_INFO kObjectStatusInfo;
extern _ATL_FUNC_INFO kMenuInfo;
extern _ATL_FUNC_INFO kChatMembersInfo;

class RecordingSink : public IDispEventSimpleImpl<111, RecordingSink, &__uuidof(_ISkypeEvents)> {
public:
    BEGIN_SINK_MAP(RecordingSink)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventAttachmentStatus, &RecordingSink::AttachmentStatus, &kStatusInfo)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventMessageStatus, &RecordingSink::MessageStatus, &kObjectStatusInfo)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventCallStatus, &RecordingSink::CallStatus, &kObjectStatusInfo)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventPluginMenuItemClicked, &RecordingSink::MenuItemClicked, &kMenuInfo)
        SINK_ENTRY_INFO(111, __uuidof(_ISkypeEvents), skypeEventChatMembersChanged, &RecordingSink::ChatMembersChanged, &kChatMembersInfo)
    END_SINK_MAP()

    void __stdcall AttachmentStatus(long status);
    void __stdcall MessageStatus(IChatMessage* message, long status);
    void __stdcall CallStatus(ICall* call, long status);
    void __stdcall MenuItemClicked(IPluginMenuItem* item, IUserCollection* users, long context, BSTR contextId);
    void __stdcall ChatMembersChanged(IChat* chat, IUserCollection* members);

    std::vector<RecordedEvent> events;
    // Called from a handler, to disconnect while events are still queued.
    std::function<void()> onEvent;
};

class SkypeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Signed-in user "anna" with two contacts and one chat; started.
    void StartClient();
    void Pump() { ASSERT_TRUE(SkypeDriver_WaitForEvents(5000)); }

    long m_objectsAtStart = 0;
};
