/*
 * Creates the Skype object for the tests, records its events and brings the simulated client to a
 * known state. SetUp resets the client and notes the number of live objects, StartClient fills and
 * starts it, and TearDown drains events and compares the number again.
 */
#include "SkypeFixture.h"

// IDispEventSimpleImpl works without a type library, so these tables tell ATL how to unpack an
// event: argument count and types, in the order of the handler's parameters.
_ATL_FUNC_INFO kStatusInfo = {CC_STDCALL, VT_EMPTY, 1, {VT_I4}};
_ATL_FUNC_INFO kObjectStatusInfo = {CC_STDCALL, VT_EMPTY, 2, {VT_DISPATCH, VT_I4}};
_ATL_FUNC_INFO kMenuInfo = {CC_STDCALL, VT_EMPTY, 4, {VT_DISPATCH, VT_DISPATCH, VT_I4, VT_BSTR}};
_ATL_FUNC_INFO kChatMembersInfo = {CC_STDCALL, VT_EMPTY, 2, {VT_DISPATCH, VT_DISPATCH}};

// Returns null after a recorded failure when the class cannot be created. Otherwise the smart
// pointer queries for the interface and takes its own reference, so the local one may go at
// return.
ISkypePtr CreateSkype()
{
    CComPtr<IUnknown> unknown;
    HRESULT result = unknown.CoCreateInstance(CLSID_Skype);
    EXPECT_EQ(S_OK, result) << "the stand-in is not registered in this prefix";
    if (FAILED(result))
        return nullptr;
    EXPECT_EQ(S_OK, OleRun(unknown));
    return ISkypePtr(unknown.p);
}

void RecordingSink::AttachmentStatus(long status)
{
    events.push_back({skypeEventAttachmentStatus, status, L"", GetCurrentThreadId()});
    if (onEvent)
        onEvent();
}

void RecordingSink::MessageStatus(IChatMessage* message, long status)
{
    // Recorded before onEvent runs, so a callback that disconnects the sink still leaves this
    // event counted.
    events.push_back({skypeEventMessageStatus, status, static_cast<const wchar_t*>(message->GetBody()), GetCurrentThreadId()});
    if (onEvent)
        onEvent();
}

void RecordingSink::CallStatus(ICall* call, long status)
{
    events.push_back({skypeEventCallStatus, status, static_cast<const wchar_t*>(call->GetPartnerHandle()), GetCurrentThreadId()});
}

void RecordingSink::MenuItemClicked(IPluginMenuItem* item, IUserCollection* users, long context, BSTR contextId)
{
    std::wstring text = static_cast<const wchar_t*>(item->GetId());
    for (long i = 1; i <= users->GetCount(); ++i)
        text += L" " + std::wstring(users->GetItem(i)->GetHandle());
    text += L" " + std::wstring(contextId);
    events.push_back({skypeEventPluginMenuItemClicked, context, text, GetCurrentThreadId()});
}

void RecordingSink::ChatMembersChanged(IChat* chat, IUserCollection* members)
{
    events.push_back({skypeEventChatMembersChanged, members->GetCount(), static_cast<const wchar_t*>(chat->GetName()),
                      GetCurrentThreadId()});
}

void SkypeTest::SetUp()
{
    CoInitialize(nullptr);
    SkypeDriver_Reset();
    m_objectsAtStart = SkypeDriver_GetLiveObjectCount();
}

void SkypeTest::TearDown()
{
    // Pending events go first, and a test must have released its own pointers by now, or the count
    // differs.
    SkypeDriver_WaitForEvents(5000);
    EXPECT_EQ(m_objectsAtStart, SkypeDriver_GetLiveObjectCount()) << "objects of the stand-in leaked";
    SkypeDriver_Reset();
    CoUninitialize();
}

void SkypeTest::StartClient()
{
    SkypeDriver_SetCurrentUser(L"anna", L"Anna Berg", L"Anna");
    SkypeDriver_AddContact(L"tom", L"Thomas Hale", L"Tom");
    SkypeDriver_AddContact(L"mira", L"Mira Kovacs", L"");
    const wchar_t* members[] = {L"anna", L"tom"};
    SkypeDriver_AddChat(L"#anna/$tom;1", members, 2);
    SkypeDriver_Start();
}
