/*
 * Reads client data back through the Skype COM interfaces and checks it against what was planted
 * with the SkypeDriver functions. Data goes in on the driver side and comes out through the skype
 * pointer of the base fixture; the contacts tom and mira and the chat with tom that the tests
 * expect are those SkypeTest::StartClient adds. Failures surface as _com_error, and one test
 * blocks a reader thread inside an interface call.
 */
#include "AttachedSkypeTest.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <type_traits>

// A handler for std::exception lets these failures pass, so the tests here catch _com_error by
// name.
static_assert(!std::is_base_of_v<std::exception, _com_error>,
              "Skype failures must stay apart from standard exceptions");

using DataAccessTest = AttachedSkypeTest;

TEST_F(DataAccessTest, CollectionsCountFromOneAndRefuseIndexesOutsideTheirRange)
{
    IUserCollectionPtr friends = skype->GetFriends();
    ASSERT_EQ(2, friends->GetCount());
    EXPECT_EQ(std::wstring(L"tom"), static_cast<const wchar_t*>(friends->GetItem(1)->GetHandle()));
    EXPECT_EQ(std::wstring(L"mira"), static_cast<const wchar_t*>(friends->GetItem(2)->GetHandle()));
    EXPECT_EQ(std::wstring(L"Mira Kovacs"), static_cast<const wchar_t*>(friends->GetItem(2)->GetFullName()));
    // With two friends the valid indexes are 1 and 2: 0 lies just below them, 3 just above, and -1
    // checks a negative value.
    for (long index : {0L, 3L, -1L}) {
        try {
            friends->GetItem(index);
            ADD_FAILURE() << "item " << index << " was given";
        } catch (const _com_error& error) {
            EXPECT_EQ(E_INVALIDARG, error.Error());
            EXPECT_NE(nullptr, wcsstr(error.Description(), L"out of range")) << index;
        }
    }
}

TEST_F(DataAccessTest, RemoveAllEmptiesOnlyTheCollectionObject)
{
    IUserCollectionPtr friends = skype->GetFriends();
    friends->RemoveAll();
    EXPECT_EQ(0, friends->GetCount());
    // A new GetFriends call still finds both contacts, so the emptied object was a list of its own
    // and not the client's.
    EXPECT_EQ(2, skype->GetFriends()->GetCount());
}

TEST_F(DataAccessTest, ChatsGiveTheirStoredMessagesAndMembers)
{
    // The body mixes an apostrophe and double quotes to show that it comes back unaltered, and
    // 45000.5 has an exact binary form, so the time survives without rounding.
    SkypeDriverMessage stored = {41, 45000.5, L"tom", L"Tom", 4, L"It's \"quoted\""};
    SkypeDriver_AddStoredMessage(L"#anna/$tom;1", &stored);
    IChatCollectionPtr chats = skype->GetChats();
    ASSERT_EQ(1, chats->GetCount());
    IChatPtr chat = chats->GetItem(1);
    EXPECT_EQ(std::wstring(L"#anna/$tom;1"), static_cast<const wchar_t*>(chat->GetName()));
    IChatMessagePtr message = chat->GetMessages()->GetItem(1);
    EXPECT_EQ(41, message->GetId());
    EXPECT_DOUBLE_EQ(45000.5, message->GetTimestamp());
    EXPECT_EQ(std::wstring(L"It's \"quoted\""), static_cast<const wchar_t*>(message->GetBody()));
    EXPECT_EQ(std::wstring(L"#anna/$tom;1"), static_cast<const wchar_t*>(message->GetChat()->GetName()));
    IUserCollectionPtr members = chat->GetMembers();
    ASSERT_EQ(2, members->GetCount());
    EXPECT_EQ(std::wstring(L"Anna"), static_cast<const wchar_t*>(members->GetItem(1)->GetDisplayName()));
}

TEST_F(DataAccessTest, GroupsAndConferencesListWhatTheClientHolds)
{
    const wchar_t* work[] = {L"tom"};
    SkypeDriver_AddGroup(0, L"Work", work, 1);
    const wchar_t* participants[] = {L"tom", L"mira"};
    SkypeDriverCall call = {5, 0, L"mira", L"Mira", 12, 2, 30, participants, 2};
    SkypeDriver_AddConferenceCall(&call);
    IGroupPtr group = skype->GetGroups()->GetItem(1);
    EXPECT_EQ(0, group->GetType());
    EXPECT_EQ(std::wstring(L"Work"), static_cast<const wchar_t*>(group->GetDisplayName()));
    EXPECT_EQ(std::wstring(L"tom"), static_cast<const wchar_t*>(group->GetUsers()->GetItem(1)->GetHandle()));
    IConferencePtr conference = skype->GetConferences()->GetItem(1);
    EXPECT_EQ(12, conference->GetId());
    ICallPtr conferenceCall = conference->GetCalls()->GetItem(1);
    EXPECT_EQ(12, conferenceCall->GetConferenceId());
    EXPECT_EQ(std::wstring(L"mira"), static_cast<const wchar_t*>(conferenceCall->GetParticipants()->GetItem(2)->GetHandle()));
}

TEST_F(DataAccessTest, InjectedFailuresBecomeComErrorsWithTheirText)
{
    struct Case {
        const wchar_t* operation;
        const wchar_t* text;
        const wchar_t* expected;
    };
    // The second case gives no text, so the description falls back to the operation's name
    // followed by "failed".
    const Case cases[] = {
        {L"ISkype::get_Friends", L"Friends are unavailable", L"Friends are unavailable"},
        {L"IUserCollection::get_Count", nullptr, L"IUserCollection::get_Count failed"},
        {L"IUser::get_Handle", L"No handle", L"No handle"},
        {L"ISkype::Attach", L"Attach refused", L"Attach refused"},
    };
    for (const Case& c : cases) {
        SkypeDriver_ClearFailures();
        SkypeDriver_FailOperation(c.operation, c.text);
        try {
            // These three lines pass through all four operations of the table, in the order
            // Attach, get_Friends, get_Count, get_Handle, so whichever is set to fail throws and
            // the rest are skipped. The count, 2, serves as the index of the last friend.
            skype->Attach(8, false);
            IUserCollectionPtr friends = skype->GetFriends();
            friends->GetItem(friends->GetCount())->GetHandle();
            ADD_FAILURE() << "no failure for " << static_cast<const char*>(_bstr_t(c.operation));
        } catch (const _com_error& error) {
            EXPECT_EQ(E_FAIL, error.Error());
            EXPECT_EQ(std::wstring(c.expected), static_cast<const wchar_t*>(error.Description()));
        }
    }
}

TEST_F(DataAccessTest, CommandsAreRecordedAndMenuItemsFollowThem)
{
    ICommandPtr command;
    ASSERT_EQ(S_OK, command.CreateInstance(CLSID_Command));
    for (const wchar_t* text : {L"CREATE MENU_ITEM ConvologMenucall CONTEXT call CAPTION \"Convolog\" ENABLED true",
                                L"OPEN OPTIONS", L"DELETE MENU_ITEM ConvologMenucall CONTEXT call"}) {
        // One command object is reused with new text, so the driver's record must keep the text as
        // it was when sent: entry 1 is still OPEN OPTIONS after the object has moved on to the
        // DELETE command.
        command->PutCommand(text);
        skype->SendCommand(command);
    }
    ASSERT_EQ(3, SkypeDriver_GetCommandCount());
    wchar_t text[256];
    // Recorded commands are numbered from 0, unlike the COM collections, so 1 is the second of the
    // three.
    SkypeDriver_GetCommand(1, text, 256);
    EXPECT_STREQ(L"OPEN OPTIONS", text);
    EXPECT_FALSE(SkypeDriver_ClickMenuItem(L"ConvologMenucall", 1, nullptr, 0, L"")) << "deleted item still clickable";
    command->PutCommand(L"");
    EXPECT_THROW(skype->SendCommand(command), _com_error);
}

TEST_F(DataAccessTest, ClientKeepsConfigXmlInSkypesPerUserFolder)
{
    wchar_t folder[MAX_PATH];
    SkypeDriver_GetProfileFolder(folder, MAX_PATH);
    EXPECT_NE(nullptr, wcsstr(folder, L"\\Application Data\\Skype\\anna\\"));
    std::stringstream content;
    content << std::ifstream((std::wstring(folder) + L"config.xml").c_str()).rdbuf();
    EXPECT_NE(std::string::npos, content.str().find("\n<AutoLoadPM>1</AutoLoadPM>"));
    SkypeDriver_SetConfigXml(nullptr);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW((std::wstring(folder) + L"config.xml").c_str()));
}

TEST_F(DataAccessTest, StoredMessagesAddedInBulkKeepTheirOrderAndSkipKnownIds)
{
    std::vector<SkypeDriverMessage> messages;
    for (long id = 1; id <= 20000; ++id)
        messages.push_back(SkypeDriverMessage{id, 45000.0 + id, L"tom", L"Tom", 4, L"bulk"});
    SkypeDriver_AddStoredMessages(L"#anna/$tom;1", messages.data(), static_cast<int>(messages.size()));
    // Ids 1 to 10 are in this chat already, so its count stays 20000.
    SkypeDriver_AddStoredMessages(L"#anna/$tom;1", messages.data(), 10);
    // Element 5 of the vector has id 6, so the new chat gets ids 6 and 7. They are kept although
    // the first chat holds the same ids: duplicates are judged per chat.
    SkypeDriver_AddStoredMessages(L"#anna/$new;2", messages.data() + 5, 2);
    IChatCollectionPtr chats = skype->GetChats();
    ASSERT_EQ(2, chats->GetCount());
    IChatMessageCollectionPtr first = chats->GetItem(1)->GetMessages();
    ASSERT_EQ(20000, first->GetCount());
    EXPECT_EQ(1, first->GetItem(1)->GetId());
    EXPECT_EQ(20000, first->GetItem(20000)->GetId());
    IChatMessageCollectionPtr second = chats->GetItem(2)->GetMessages();
    ASSERT_EQ(2, second->GetCount());
    EXPECT_EQ(6, second->GetItem(1)->GetId());
}

TEST_F(DataAccessTest, HeldOperationWaitsAfterItsPassesUntilReleased)
{
    for (long id : {1L, 2L, 3L}) {
        SkypeDriverMessage stored = {id, 45000.0 + id, L"tom", L"Tom", 4, L"held"};
        SkypeDriver_AddStoredMessage(L"#anna/$tom;1", &stored);
    }
    IChatMessageCollectionPtr messages = skype->GetChats()->GetItem(1)->GetMessages();
    // One pass is allowed: the read of item 1 goes through, that of item 2 waits, and item 3
    // follows once the hold is released.
    SkypeDriver_HoldOperation(L"IChatMessageCollection::get_Item", 1);
    std::atomic<int> read{0};
    std::thread reader([&] {
        for (long index = 1; index <= 3; ++index) {
            // The raw get_Item returns an error code where GetItem would throw, and an exception
            // leaving a std::thread function ends the process. It hands over a reference that must
            // be released here.
            IChatMessage* message = nullptr;
            messages->get_Item(index, &message);
            if (message)
                message->Release();
            ++read;
        }
    });
    ASSERT_TRUE(SkypeDriver_WaitForHold(5000));
    EXPECT_EQ(1, read.load()) << "the second read waits";
    SkypeDriver_ReleaseHold();
    reader.join();
    EXPECT_EQ(3, read.load());
    EXPECT_FALSE(SkypeDriver_WaitForHold(0)) << "a released hold holds nothing again";
}
