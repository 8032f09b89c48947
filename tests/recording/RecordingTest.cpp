/*
 * Plays Skype events to the plugin and checks what they leave in the history database, the
 * settings files, the client's command list and the recording listeners. Tests on PluginTest begin
 * with the client running and the plugin made. Tests on RecordingFixture make the plugin
 * themselves, since a setting, handle, config or attach policy has to be in place before it
 * exists. Events are pumped before their results are read, and rows from the database are compared
 * as text with the columns joined by "|". Tests that set up repeatedly in a loop reset the client
 * and finalize the plugin in each pass.
 */
#include "RecordingFixture.h"
#include "ModalAnswer.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include "history/HistoryCache.h"
#include "skype/EventsHandler.h"
#include "skype/HistoryRecorder.h"
#include "skype/IRecordingListener.h"
#include "storebinding/StorePaths.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"

#include <comdef.h>

#include <algorithm>

namespace {

// Converts through _bstr_t, that is to the ANSI code page, to match the narrow strings that
// Commands() and the database rows come in. A character outside that page would not survive.
std::string Narrow(const std::wstring& text)
{
    return static_cast<const char*>(_bstr_t(text.c_str()));
}

// A key that is absent gives "<missing>", which keeps it apart from a key that is present but
// empty.
std::wstring ReadIni(const std::wstring& file, const wchar_t* section, const wchar_t* key)
{
    wchar_t value[1024] = L"";
    GetPrivateProfileStringW(section, key, L"<missing>", value, 1024, file.c_str());
    return value;
}

// The order counts: the commands are compared as whole lists, so this must be the order in which
// the plugin registers its menu items.
const char* const kMenuContexts[] = {"call", "myself", "TOOLS", "contact", "chat"};

// Builds the full command texts for "CREATE" or "DELETE"; both carry the same caption, icon and
// state. For "chat" the item is "ConvologMenuchat" with the context "chat".
std::vector<std::string> MenuCommands(const std::string& action)
{
    std::vector<std::string> commands;
    for (const char* context : kMenuContexts)
        commands.push_back(action + " MENU_ITEM ConvologMenu" + context + " CONTEXT " + context +
                           " CAPTION \"Convolog\" ICON \"" + Narrow(ProgramFolder()) + "/Icon24.png\" ENABLED true");
    return commands;
}

// One row a message in the order of storing. The inner joins leave out a message whose chat or
// sender has no row of its own, so a missing user shows up as a missing line.
const char kMessages[] =
    "select c.name, m.type, m.body, m.skype_id, m.skype_timestamp, u.name from messages m "
    "join chats c on c.id = m.chat_id join users u on u.id = m.sender_id order by m.id";

}  // namespace

TEST_F(PluginTest, HostedSetUpMakesFoldersSettingsMenuItemsAndDatabaseAndFinalizeUndoesIt)
{

    EXPECT_EQ(MenuCommands("CREATE"), Commands());
    EXPECT_TRUE(FileExists(ProfileFolder() + L"history.db"));
    EXPECT_EQ(ProfileFolder(), ReadIni(ProfileFolder() + L"PluginSettings.ini", L"HistoryApplication", L"SettingsPath"));
    EXPECT_EQ(ProfileFolder() + L"history.db",
              ReadIni(ProfileFolder() + L"HistoryApplicationSettings.ini", L"DB", L"Path"));
    ASSERT_NE(nullptr, g_plugin);
    EXPECT_TRUE(g_plugin->handler()->IsAdvised());

    // Forgets the CREATE commands, so that the list compared next holds only what finalizing
    // sends.
    SkypeDriver_ClearCommands();
    FinalizePlugin();
    EXPECT_EQ(MenuCommands("DELETE"), Commands());
    EXPECT_EQ(1, mHost.calls);
    EXPECT_EQ(L"host text", mHost.lastText);
    // The global is cleared by finalizing, so nothing may be read through g_plugin from here on.
    EXPECT_EQ(nullptr, g_plugin);
}

TEST_F(PluginTest, InterfaceAnswersItsOwnIdentifiersOnly)
{
    // Starts as a non-null value so that the check below proves the failed query wrote null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, mPlugin->QueryInterface(IID_IDispatch, &out));
    EXPECT_EQ(nullptr, out);
    ASSERT_EQ(S_OK, mPlugin->QueryInterface(IID_ISkypeExtmod, &out));
    EXPECT_EQ(mPlugin, out);
    // The successful query added a reference; releasing it leaves the one the plugin was created
    // with, which the tear-down still relies on.
    EXPECT_EQ(1u, mPlugin->Release());
    ASSERT_EQ(S_OK, mPlugin->QueryInterface(IID_IUnknown, &out));
    EXPECT_EQ(1u, mPlugin->Release());
    EXPECT_EQ(S_OK, mPlugin->ShowSettingsDlg(nullptr));
}

TEST_F(PluginTest, OpenFillsTheHistoryParametersForAllContactsOnlyForZero)
{
    // A reference into the handler, not a copy, so the second opening is seen through the same
    // name.
    const HistoryThreadParams& params = g_plugin->handler()->threadParams();
    int one = 1;
    EXPECT_EQ(S_OK, mPlugin->Open(&one));
    // Open answers S_OK for a value other than zero too, but leaves the parameters unfilled; the
    // null cache shows that.
    EXPECT_EQ(nullptr, params.cache);

    int zero = 0;
    EXPECT_EQ(S_OK, mPlugin->Open(&zero));
    EXPECT_EQ(GetDBPath(), params.dbPath);
    EXPECT_EQ(L"me", params.ownHandle);
    EXPECT_EQ(g_plugin->handler()->historyCache(), params.cache);
    // An empty list of names stands for all contacts, as opposed to the handles a menu click puts
    // there.
    EXPECT_TRUE(params.names.empty());
    EXPECT_NE(nullptr, params.contacts);
    EXPECT_NE(nullptr, params.allowList);
}

TEST_F(PluginTest, MenuClicksOpenTheHistoryForTheClickedUsers)
{
    const wchar_t* users[] = {L"bob", L"alice"};
    ASSERT_TRUE(SkypeDriver_ClickMenuItem(L"ConvologMenucontact", 2, users, 2, L"ctx"));
    Pump();
    // The names keep the order of the click, bob before alice, not an alphabetical one.
    EXPECT_EQ((std::vector<std::wstring>{L"bob", L"alice"}), g_plugin->handler()->threadParams().names);

    ASSERT_TRUE(SkypeDriver_ClickMenuItem(L"ConvologMenuTOOLS", 1, nullptr, 0, L""));
    Pump();
    // The click without users replaces the earlier list with an empty one; bob and alice must not
    // linger from the first click.
    EXPECT_TRUE(g_plugin->handler()->threadParams().names.empty());
}

TEST_F(PluginTest, FirstAndLaterMessagesOfAChatAreStoredUnderTodaysKey)
{
    // The fractions .25 and .5 are exact in binary, so the timestamps can be compared as text. The
    // quotes in the body check that it reaches the database unaltered.
    SkypeDriverMessage first = {101, 45000.25, L"alice", L"Alice", 0, L"It's \"quoted\" 'text'"};
    SkypeDriver_ReceiveMessage(L"#me/$alice", &first, 3);
    Pump();
    SkypeDriverMessage second = {102, 45000.5, L"me", L"Me", 0, L"Second"};
    SkypeDriver_ReceiveMessage(L"#me/$alice", &second, 1);
    Pump();

    // The key is the chat's name followed by today's date, although both messages carry a fixed
    // timestamp from another day: the day of recording decides. The first message gets type 3 and
    // the one that joins the chat type 2.
    std::string key = "#me/$alice" + Narrow(Today());
    auto db = Database();
    EXPECT_EQ((std::vector<std::string>{key + "|3|It's \"quoted\" 'text'|101|45000.25|alice",
                                        key + "|2|Second|102|45000.5|me"}),
              db->Rows(kMessages));
    // Two members, not four: the second message adds no further rows for people who are already in
    // the chat.
    EXPECT_EQ(2, db->Int("select count(*) from chatusers cu join chats c on c.id = cu.chat_id where c.name = '" +
                         key + "'"));
    // The new chat's caption names the other members.
    int64_t chatId = db->Int("select id from chats where name = '" + key + "'");
    EXPECT_EQ(L"(Alice)", mCache->GetChatUsers(chatId));
}

TEST_F(PluginTest, TheCacheBuildsEachKindOfRowWholeFromAStoredRow)
{
    // Stores a real chat first, so that the cache knows the members of chatId and can give the
    // caption "(Alice)" to the start rows below.
    Receive(L"#me/$alice", 101, L"alice", L"Hi", 3);
    int64_t chatId = Database()->Int("select id from chats");
    HistoryCache* cache = mCache;

    struct Case {
        int32_t kind;
        const wchar_t* sender;
        bool startRow;
        bool callRow;
        int direction;
    };
    // A call that opens its chat is a start row; by-sender direction is outgoing for the user only.
    const Case cases[] = {
        {HistoryRowMessage, L"alice", false, false, DirectionIncoming},
        {HistoryRowFirstOfChat, L"me", true, false, DirectionOutgoing},
        {HistoryRowCall, L"alice", false, true, DirectionIncoming},
        {HistoryRowFirstOfChat | HistoryRowCall, L"alice", true, false, DirectionIncoming},
    };
    // Each case is turned into a row and checked field by field. The kind is a set of flags: the
    // last case has both first-of-chat and call, and comes out as a start row and not as a call
    // row, while GetFlags() still gives both flags.
    for (const Case& c : cases) {
        HistoryRow stored;
        stored.body = L"text";
        stored.senderName = c.sender;
        stored.time = 1700000000;
        stored.chatId = chatId;
        stored.messageId = 42;
        stored.kind = c.kind;
        RowPtr row = cache->CreateRow(stored);
        // The row is dereferenced from here on, so a null must end the test.
        ASSERT_NE(nullptr, row);
        EXPECT_EQ(c.kind, row->GetFlags());
        EXPECT_EQ(c.direction, row->direction());
        EXPECT_EQ(L"text", row->body);
        EXPECT_EQ(c.sender, row->names().handle);
        EXPECT_EQ(1700000000, row->time.seconds);
        EXPECT_FALSE(row->time.Text().empty());
        EXPECT_EQ(chatId, row->chatId);
        EXPECT_EQ(42, row->messageId);
        auto start = std::dynamic_pointer_cast<const DG_StartChatRow>(row);
        EXPECT_EQ(c.startRow, start != nullptr);
        EXPECT_EQ(c.callRow, std::dynamic_pointer_cast<const DG_CallChatRow>(row) != nullptr);
        if (start) {
            EXPECT_EQ(L"(Alice)", start->chatUsers);
            // The header is the chat's date, a line break and the caption.
            EXPECT_EQ(row->time.ChatDate() + L"\n(Alice)", start->headerText);
        }
    }
}

TEST_F(PluginTest, RowsOfOneSenderShareOneNamesRecord)
{
    HistoryCache* cache = mCache;
    // No chat is recorded in this test; chat id 1 is just a number here, as only the names are
    // looked at.
    auto rowFrom = [cache](const wchar_t* sender, int64_t messageId) {
        HistoryRow stored;
        stored.body = L"text";
        stored.senderName = sender;
        stored.time = 1700000000;
        stored.chatId = 1;
        stored.messageId = messageId;
        stored.kind = HistoryRowMessage;
        return cache->CreateRow(stored);
    };
    RowPtr first = rowFrom(L"alice", 1), second = rowFrom(L"alice", 2), mine = rowFrom(L"me", 3);
    // Compares addresses, not contents: equal names in two separate records would fail. Sharing
    // spares a copy of the names for each row of a sender.
    EXPECT_EQ(&first->names(), &second->names());
    EXPECT_NE(&first->names(), &mine->names());
    EXPECT_EQ(L"alice", second->names().handle);
    EXPECT_EQ(L"me", mine->names().handle);
}


namespace {

// Writes down what recording tells it, one line an event.
struct ListenerLog : IRecordingListener {
    // Gives, for example, "chat 1 of 2" for a chat with id 1 and two members.
    void ChatCreated(int64_t chatId, const std::vector<std::wstring>& members) override
    {
        lines.push_back(L"chat " + std::to_wstring(chatId) + L" of " + std::to_wstring(members.size()));
    }
    void MessageRecorded(const RecordedMessage& message) override
    {
        const HistoryRow& row = message.row;
        // Gives "row 1 3 one" for a first message with the body "one" in chat 1, the 3 being the
        // row's kind.
        lines.push_back(L"row " + std::to_wstring(row.chatId) + L" " + std::to_wstring(row.kind) + L" " + row.body);
    }
    void StoreUnloading() override { lines.push_back(L"unloading"); }
    void StoreReloaded() override { lines.push_back(L"reloaded"); }
    std::vector<std::wstring> lines;
};

// Writes what it hears into a log that several listeners share.
struct SharedLog : IRecordingListener {
    // Keeps a reference to the lines, so the vector must outlive the listener. Sharing it between
    // listeners is what makes the order across them visible.
    SharedLog(const wchar_t* name, std::vector<std::wstring>& lines) : name(name), lines(lines) {}
    void ChatCreated(int64_t, const std::vector<std::wstring>&) override { lines.push_back(name + L" chat"); }
    void MessageRecorded(const RecordedMessage& message) override
    {
        // " opening " marks a message whose chat did not exist before, " in " one that joined an
        // existing chat.
        lines.push_back(name + L" " + message.row.body + (message.chatExisted ? L" in " : L" opening ") +
                        message.chatName + L" of " + std::to_wstring(message.members.size()));
    }
    void StoreUnloading() override {}
    void StoreReloaded() override {}
    std::wstring name;
    std::vector<std::wstring>& lines;
};

// Stores "one", opening the chat with alice, then "two" in it; gives the second record.
MessageRecord StoreOneAndTwo(HistoryRecorder& recorder, const std::wstring& chatName)
{
    MessageRecord record =
        MessageIn(chatName, {{L"me", L"Me"}, {L"alice", L"Alice"}}, L"alice", L"one", 0, MessageTypeFirstMessage, 1);
    // The false says that the chat does not exist yet, so the recorder creates it and announces it
    // before the message. The second call passes true and adds to the same chat.
    recorder.Store(record, {L"me", L"alice"}, false, DirectionBySender);
    // Only the body, the Skype id and the type change; the chat name, the members and the sender
    // are carried over from the first message.
    record.body = L"two";
    record.skypeId = 2;
    record.type = MessageTypeMessage;
    recorder.Store(record, {L"me", L"alice"}, true, DirectionBySender);
    return record;
}

}  // namespace

TEST_F(PluginTest, EveryListenerHearsOfANewChatBeforeAnyHearsOfItsMessageInTheOrderAdded)
{
    int zero = 0;
    // Opening for all contacts is what fills the thread parameters; the recorder below takes its
    // contacts from them.
    ASSERT_EQ(S_OK, mPlugin->Open(&zero));
    std::vector<std::wstring> lines;
    SharedLog cache(L"cache", lines), window(L"window", lines);
    // A recorder of the test's own, apart from the plugin's, so it tells only the listeners added
    // here. They are declared before it and so outlive it.
    HistoryRecorder recorder(*g_plugin->handler()->threadParams().contacts);
    recorder.AddListener(cache);
    recorder.AddListener(window);

    MessageRecord record = StoreOneAndTwo(recorder, L"#me/$alice" + Today());
    const std::wstring chat = record.chatName;
    // Both listeners hear of the chat before either hears of "one", rather than the first being
    // told everything and then the second. "two" joins the chat, so no further chat lines come
    // before it.
    EXPECT_EQ((std::vector<std::wstring>{L"cache chat", L"window chat", L"cache one opening " + chat + L" of 2",
                                         L"window one opening " + chat + L" of 2", L"cache two in " + chat + L" of 2",
                                         L"window two in " + chat + L" of 2"}),
              lines);
}

TEST_F(PluginTest, TheRecorderTellsItsListenerOfANewChatBeforeItsRowAndOfNothingRefused)
{
    int zero = 0;
    // Needed for the contacts in the thread parameters, which are filled by an opening for zero.
    ASSERT_EQ(S_OK, mPlugin->Open(&zero));
    ListenerLog log;
    HistoryRecorder recorder(*g_plugin->handler()->threadParams().contacts);
    recorder.AddListener(log);

    MessageRecord record = StoreOneAndTwo(recorder, L"#me/$alice" + Today());
    std::wstring chatId = std::to_wstring(Database()->Int("select id from chats"));
    // Three lines for two messages: the chat, then "one" with kind 3 as the first of the chat,
    // then "two" with kind 2.
    EXPECT_EQ((std::vector<std::wstring>{L"chat " + chatId + L" of 2", L"row " + chatId + L" 3 one",
                                         L"row " + chatId + L" 2 two"}),
              log.lines);

    // A record the store refuses is not passed on.
    UnLoadConvologStore();
    recorder.Store(record, {L"me", L"alice"}, false, DirectionBySender);
    // Still the three lines from before: neither a chat nor a row was announced for the refused
    // record.
    EXPECT_EQ(3u, log.lines.size());
}

TEST_F(PluginTest, FilterStoresEachMessageOnceAndOnlyWithABodyAndStatusOneOrThree)
{
    // The steps run in order against one plugin, because whether a message is stored depends on
    // what was seen before it.
    struct Step {
        long id;
        const wchar_t* body;
        long status;
    };
    const Step steps[] = {
        {1, L"sending", 0},  // status 0: remembered, not stored
        {1, L"sending", 2},  // status 2: remembered, not stored
        {1, L"sending", 3},  // stored
        {1, L"sending", 3},  // same pair again: not stored
        {2, L"", 1},         // empty body: remembered, not stored
        {3, L"third", 1},    // stored
    };
    for (const Step& step : steps) {
        // The timestamp follows the id, so repeated steps for id 1 carry the same time, 45001.0,
        // and differ in status only.
        SkypeDriverMessage message = {step.id, 45000.0 + step.id, L"alice", L"Alice", 0, step.body};
        SkypeDriver_ReceiveMessage(L"#me/$alice", &message, step.status);
        Pump();
    }
    auto db = Database();
    // Six steps leave two rows. Id 1 is stored at its first status 3 although statuses 0 and 2
    // came earlier, and the repeat adds nothing; id 2 has no body; id 3 goes in with status 1.
    EXPECT_EQ((std::vector<std::string>{"sending|1", "third|3"}),
              db->Rows("select body, skype_id from messages order by id"));
}

TEST_F(RecordingFixture, OnlyChatsWithAnAllowedOtherMemberAreRecorded)
{
    SetUpClient();
    CreateDirectoryW((mUserProfile.path() + L"Application Data").c_str(), nullptr);
    CreateDirectoryW((mUserProfile.path() + L"Application Data\\Skype").c_str(), nullptr);
    CreateDirectoryW(SkypeFolder().c_str(), nullptr);
    CreateDirectoryW(ProfileFolder().c_str(), nullptr);
    // Written before the plugin is made, so that the refusal of alice is there when it sets up.
    // The folders come first because writing an ini file does not create them.
    WritePrivateProfileStringW(L"AllowHistory", L"alice", L"0",
                               (ProfileFolder() + L"HistoryApplicationSettings.ini").c_str());
    const wchar_t* solo[] = {L"me"};
    SkypeDriver_AddChat(L"#me/$solo", solo, 1);
    CreatePlugin();

    Receive(L"#me/$alice", 1, L"alice", L"refused contact", 3);
    Receive(L"#me/$solo", 2, L"me", L"nobody else", 3);
    // Alice wrote this one and is refused herself, but the group also has bob; one allowed member
    // other than the user is enough.
    Receive(L"#me/$group", 3, L"alice", L"bob is allowed", 3);

    auto db = Database();
    EXPECT_EQ((std::vector<std::string>{"bob is allowed"}), db->Rows("select body from messages"));
}

// The type sets the direction: 1 gives "Call to" with the user as sender, 0 and 2 give "Call from"
// with the partner as sender, apart from the "Missed call" wording of status 8. Durations are
// minutes and seconds without hours: 125 s is 2 * 60 + 5, so 02:05, and 3725 s is 62 * 60 + 5, so
// 62:05. "alice shown" is the display name EndCall makes up.
TEST_F(PluginTest, EndedCallsAreStoredWithTheirSentenceSenderAndType)
{
    struct CallCase {
        long status;
        long type;
        long duration;
        const char* body;
        const char* sender;
    };
    const CallCase cases[] = {
        {3, 2, 0, "Call from alice shown failed.", "alice"},
        {7, 1, 125, "Call to alice shown ended, duration 02:05.", "me"},
        {7, 1, 3725, "Call to alice shown ended, duration 62:05.", "me"},
        {8, 2, 0, "Missed call from alice shown.", "alice"},
        {9, 1, 0, "Call to alice shown declined.", "me"},
        {10, 0, 0, "Call from alice shown, busy.", "alice"},
        {11, 1, 0, "Call to alice shown, no answer.", "me"},
    };
    // Counts up through both loops, so no call can be taken for a repeat of an earlier one.
    long id = 500;
    for (const CallCase& call : cases)
        EndCall(++id, L"alice", call.type, call.duration, call.status);
    // Not an end status: nothing is stored.
    for (long status : {0, 2, 4, 5, 6, 12})
        EndCall(++id, L"alice", 1, 10, status);

    auto db = Database();
    std::vector<std::string> expected;
    for (const CallCase& call : cases)
        expected.push_back(std::string(call.body) + "|" + call.sender);
    // The calls with other statuses come after the seven expected ones, so a single row stored for
    // them would make the lists differ.
    EXPECT_EQ(expected, db->Rows("select m.body, u.name from messages m join users u on u.id = m.sender_id "
                                 "order by m.id"));
    // The first call made today's call chat; the others joined it.
    EXPECT_EQ((std::vector<std::string>{"9|1", "8|6"}),
              db->Rows("select type, count(*) from messages group by type order by type desc"));
    EXPECT_EQ(1, db->Int("select count(distinct chat_id) from messages"));
    // The user and alice once each, however many calls the chat holds.
    EXPECT_EQ(2, db->Int("select count(*) from chatusers where chat_id = (select chat_id from messages limit 1)"));
}

TEST_F(PluginTest, CallParticipantsFormOneListWithoutRepeats)
{
    // The call's own participant list names the partner and the user again.
    EndCall(1, L"bob", 1, 30, 7, {L"bob", L"me"});
    // Lists bob alone, while the first call listed bob and the user. Both come down to the same
    // two people, so the second call joins the first one's chat: type 9 opens it, type 8 follows.
    EndCall(2, L"bob", 1, 40, 7, {L"bob"});

    auto db = Database();
    EXPECT_EQ((std::vector<std::string>{"9", "8"}), db->Rows("select type from messages order by id"));
    EXPECT_EQ(1, db->Int("select count(distinct chat_id) from messages"));
}

TEST_F(PluginTest, ConferenceCallsAreSentByTheUserWithEveryPartner)
{
    // The two calls share the conference id 5, which is how carol's call is found when bob's ends.
    SkypeDriverCall bob = {11, 0, L"bob", L"Bob", 5, 2, 60, nullptr, 0};
    SkypeDriverCall carol = {12, 0, L"carol", L"Carol", 5, 2, 60, nullptr, 0};
    SkypeDriver_AddConferenceCall(&bob);
    SkypeDriver_AddConferenceCall(&carol);
    // Only bob's call ends, and one row is stored for the conference.
    EndCall(11, L"bob", 2, 60, 7, {}, 5);

    auto db = Database();
    // The sentence is still that of a call from bob, but the sender is the user; outside a
    // conference a call of type 2 is stored with the partner as sender.
    EXPECT_EQ((std::vector<std::string>{"Call from bob shown ended, duration 01:00.|me|9"}),
              db->Rows("select m.body, u.name, m.type from messages m join users u on u.id = m.sender_id"));
    // Carol is a member of the chat although no end of her own call was reported.
    EXPECT_EQ((std::vector<std::string>{"bob", "carol", "me"}),
              db->Rows("select u.name from chatusers cu join users u on u.id = cu.user_id order by u.name"));
}

TEST_F(PluginTest, ChangedMembersJoinTheStoredChat)
{
    Receive(L"#me/$group", 1, L"alice", L"hello", 3);
    // The full new list, not just the newcomer. The three stored members must not be added again:
    // the table then holds 3 + 1 = 4 rows, and not 7.
    const wchar_t* members[] = {L"me", L"alice", L"bob", L"carol"};
    SkypeDriver_ChangeChatMembers(L"#me/$group", members, 4);
    Pump();
    auto db = Database();
    EXPECT_EQ(4, db->Int("select count(*) from chatusers"));
}

TEST_F(PluginTest, SkypeUnavailableUnloadsTheStoreAndAvailableAgainResumesRecording)
{
    Receive(L"#me/$alice", 1, L"alice", L"before", 3);
    SkypeDriver_Stop();
    Pump();
    EXPECT_FALSE(IsStoreLoaded());

    // Drops the commands so far, so the comparison below shows that the menu items are created
    // anew once Skype is back.
    SkypeDriver_ClearCommands();
    SkypeDriver_Start();
    Pump();
    EXPECT_TRUE(IsStoreLoaded());
    EXPECT_EQ(MenuCommands("CREATE"), Commands());
    Receive(L"#me/$alice", 2, L"alice", L"after", 3);
    auto db = Database();
    // The earlier message is still there: the store is loaded again over the same database file.
    EXPECT_EQ((std::vector<std::string>{"before", "after"}), db->Rows("select body from messages order by id"));
}

TEST_F(PluginTest, AMessageTheStoreRefusesGoesNoFurther)
{
    // Takes away only the store; the client goes on running and delivers the message to a plugin
    // that cannot keep it.
    UnLoadConvologStore();
    Receive(L"#me/$alice", 1, L"alice", L"lost", 3);
    // Had it gone on, the chat id -1 of the missing store would have got
    // the new chat's caption.
    EXPECT_EQ(L"()", mCache->GetChatUsers(-1));
}

TEST_F(RecordingFixture, WithoutTheBrowsersMakersThePluginRecordsAndOpensNoWindow)
{
    struct Case {
        const char* name;
        bool cache;
    };
    // No cache: nothing is cached and an opening fills no record. A cache
    // without a window maker: the cache hears recording and the record is filled.
    for (const Case& c : {Case{"no makers", false}, Case{"a cache alone", true}}) {
        SCOPED_TRACE(c.name);
        // The previous pass left its contacts and chats in the client, so each pass starts from an
        // empty one.
        SkypeDriver_Reset();
        SetUpClient();
        HistoryBrowserMakers makers;
        // The maker taken from the temporary refers to the fixture and not to the temporary, so it
        // stays usable. No window maker is set in either case.
        if (c.cache)
            makers.makeCache = Makers().makeCache;
        CreatePlugin(makers);
        ASSERT_NE(nullptr, g_plugin->handler());
        EXPECT_EQ(c.cache, g_plugin->handler()->historyCache() != nullptr);

        Receive(L"#me/$alice", 1, L"alice", L"before", 3);
        int zero = 0;
        EXPECT_EQ(S_OK, mPlugin->Open(&zero));
        // An opening succeeds in both cases, but the handle is filled in only when there is a
        // cache.
        EXPECT_EQ(c.cache ? L"me" : L"", g_plugin->handler()->threadParams().ownHandle);
        // Dave is no contact. The request, the stop and the restart are all gone through so that
        // recording "after" shows none of them depends on a cache or window.
        SkypeDriver_RaiseAuthorizationRequest(L"dave", L"Dave Green", L"Dave");
        Pump();
        SkypeDriver_Stop();
        Pump();
        SkypeDriver_Start();
        Pump();
        Receive(L"#me/$alice", 2, L"alice", L"after", 3);

        auto db = Database();
        EXPECT_EQ((std::vector<std::string>{"before", "after"}), db->Rows("select body from messages order by id"));
        if (c.cache) {
            // Guarded because no cache was made in the first pass and mCache is still null there.
            EXPECT_EQ(L"(Alice)", mCache->GetChatUsers(db->Int("select id from chats")));
        }
        // The test's own connection is closed first; an open handle on the file could keep
        // DeleteFileW from succeeding.
        db.reset();
        FinalizePlugin();
        UnLoadConvologStore();
        // The next case starts from no history; on a loaded machine the
        // closed file can take a moment to be let go.
        const std::wstring history = ProfileFolder() + L"history.db";
        ASSERT_TRUE(WaitFor([&] { return DeleteFileW(history.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND; }))
            << "the history of this case is gone before the next";
    }
}

TEST_F(RecordingFixture, InertWhenSkypeRefusesTheAttachment)
{
    SetUpClient();
    // Set before the plugin is made, since attaching is part of its set-up.
    SkypeDriver_SetAttachPolicy(SkypeDriverRefuse);
    CreatePlugin();
    // The plugin object exists without a handler. Tests and callers have to expect that null; Open
    // still answers S_OK, and finalizing still calls the host back.
    EXPECT_EQ(nullptr, g_plugin->handler());
    EXPECT_TRUE(Commands().empty());
    int zero = 0;
    EXPECT_EQ(S_OK, mPlugin->Open(&zero));
    FinalizePlugin();
    EXPECT_EQ(1, mHost.calls);
}

TEST_F(RecordingFixture, AFailingSkypeCallDuringSetUpLeavesThePluginInert)
{
    SetUpClient();
    SkypeDriver_FailOperation(L"ISkype::Attach", L"attach broke");
    // Called directly, because CreatePlugin passes null as the fourth argument and this test gives
    // a second text.
    CreateHostedPlugin(L"host text", &mHost, &mPlugin, L"second", Makers());
    ASSERT_NE(nullptr, mPlugin);
    EXPECT_EQ(nullptr, g_plugin->handler());
    EXPECT_TRUE(Commands().empty());
    FinalizePlugin();
    // One call, although two texts were given and the set-up failed.
    EXPECT_EQ(1, mHost.calls);
}

TEST_F(RecordingFixture, AHandleThatCannotNameAFolderLeavesThePluginInert)
{
    // ".." would lead out of the Skype folder, and the two separators would name a folder inside
    // another. Each is refused before a store is loaded.
    for (const wchar_t* handle : {L"..", L"a\\b", L"a/b"}) {
        SkypeDriver_Reset();
        SkypeDriver_SetCurrentUser(handle, L"Bad", L"Bad");
        SkypeDriver_Start();
        CreatePlugin();
        EXPECT_EQ(nullptr, g_plugin->handler()) << handle;
        EXPECT_FALSE(IsStoreLoaded()) << handle;
        // Also clears mPlugin, which the next pass fills again.
        FinalizePlugin();
    }
    EXPECT_FALSE(IsUsableFolderName(L""));
    EXPECT_FALSE(IsUsableFolderName(L"."));
    // A colon cannot stand in a Windows file name, yet the handle counts as usable, since it is
    // encoded before it names a folder.
    EXPECT_TRUE(IsUsableFolderName(L"live:anna.smith_1"));
}

TEST_F(RecordingFixture, AHandleWithAColonLivesInTheFolderTheClientNamesForIt)
{
    // SetUpClient is not used because it signs in "me". The fixture's ProfileFolder() is tied to
    // that handle too, so the paths are spelled out below.
    SkypeDriver_SetCurrentUser(L"live:anna.smith_1", L"Anna Smith", L"Anna");
    SkypeDriver_Start();
    CreatePlugin();
    ASSERT_NE(nullptr, g_plugin->handler());
    // The colon becomes "#3a", 3a being its character code in hexadecimal; the dot and the
    // underscore stay as they are.
    const std::wstring skypeFolder = mUserProfile.path() + L"Application Data\\Skype\\live#3aanna.smith_1\\";
    wchar_t clientFolder[MAX_PATH] = L"";
    SkypeDriver_GetProfileFolder(clientFolder, MAX_PATH);
    // Checks the expected folder against the client's own answer, so that the plugin and the
    // client agree on the place.
    EXPECT_EQ(skypeFolder, clientFolder);
    EXPECT_EQ(skypeFolder + L"config.xml", g_plugin->paths().skypeConfigFile);
    EXPECT_TRUE(FileExists(g_plugin->paths().skypeConfigFile));
    EXPECT_TRUE(FileExists(skypeFolder + L"Convolog\\history.db"));
    EXPECT_EQ(skypeFolder + L"Convolog\\",
              ReadIni(skypeFolder + L"Convolog\\PluginSettings.ini", L"HistoryApplication", L"SettingsPath"));
}

TEST_F(RecordingFixture, FileTransfersAreOnlyTracedAndUnknownEventsAreAnsweredWithSuccess)
{
    SetUpClient();
    // Comes before CreatePlugin, because the setting has to be in the file when the plugin object
    // is made. The trace in the log is the only thing a file transfer leaves behind.
    SwitchLoggingOn();
    CreatePlugin();
    SkypeDriver_RaiseFileTransferStatus(8);
    Pump();
    // Read after pumping, so it is the result of this event; the next event overwrites it.
    EXPECT_EQ(S_OK, SkypeDriver_GetLastSinkResult());
    SkypeDriver_RaiseEvent(99);
    Pump();
    EXPECT_EQ(S_OK, SkypeDriver_GetLastSinkResult());
    FinalizePlugin();

    EXPECT_EQ(0, Database()->Int("select count(*) from messages"));
    std::string log = ReadWholeFile(ProfileFolder() + L"plugin.log");
    EXPECT_NE(std::string::npos, log.find("Function: EventsHandler::FileTransferStatusChanged"));
}

TEST_F(RecordingFixture, LoggingSwitchedOnWritesThePluginLog)
{
    SetUpClient();
    SwitchLoggingOn();
    CreatePlugin();
    Receive(L"#me/$alice", 1, L"alice", L"logged", 3);
    // The log is read only after this, as the Shutdown line looked for below is written while
    // finalizing.
    FinalizePlugin();
    std::string log = ReadWholeFile(ProfileFolder() + L"plugin.log");
    EXPECT_NE(std::string::npos, log.find("Function: EventsHandler::MessageStatus"));
    EXPECT_NE(std::string::npos, log.find("Function: ConvologCore::Shutdown"));
}

TEST_F(PluginTest, LoggingSwitchedOffWritesNoPluginLog)
{
    // Nothing has written a logging setting here, so this also checks that logging is off by
    // default.
    Receive(L"#me/$alice", 1, L"alice", L"not logged", 3);
    FinalizePlugin();
    EXPECT_FALSE(FileExists(ProfileFolder() + L"plugin.log"));
}

namespace {

// The text of the question's static control.
std::wstring StaticText(HWND dialog)
{
    std::wstring text;
    // The callback is a plain function pointer, so the lambda cannot capture and gets the string's
    // address through the LPARAM. Every static control overwrites the text, so the last one
    // enumerated wins.
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM out) -> BOOL {
            wchar_t className[32] = L"";
            GetClassNameW(child, className, 32);
            if (_wcsicmp(className, L"Static") == 0) {
                wchar_t value[512] = L"";
                GetWindowTextW(child, value, 512);
                *reinterpret_cast<std::wstring*>(out) = value;
            }
            // Goes on to the next child; FALSE would end the enumeration.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

}  // namespace

TEST_F(RecordingFixture, AutomaticStartSwitchedOffIsOfferedAndYesOpensSkypesOptions)
{
    struct Case {
        UINT message;
        WPARAM wParam;
        bool opensOptions;
    };
    const Case cases[] = {
        {WM_COMMAND, IDOK, true},     // "Yes"
        {WM_COMMAND, IDCANCEL, false},  // "No"
        {WM_CLOSE, 0, false},         // the close box
    };
    for (const Case& test : cases) {
        SkypeDriver_Reset();
        // Set after the reset, which starts the client afresh, and before the plugin is made,
        // which is when the option is looked up.
        SkypeDriver_SetConfigXml(L"<config>\n<AutoLoadPM>0</AutoLoadPM>\n</config>\n");
        SetUpClient();
        std::wstring text;
        // Has to be in place before CreatePlugin, which shows the question and does not return
        // until it is answered. The answer is posted, so the dialog handles it in its own message
        // loop after the callback is done.
        ModalAnswer answer(
            [&](HWND dialog) {
                text = StaticText(dialog);
                PostMessageW(dialog, test.message, test.wParam, 0);
            },
            ModalWindow::Dialog(L"Convolog"));
        CreatePlugin();

        EXPECT_TRUE(answer.seen());
        EXPECT_EQ(L"Automatic start Extras Manager\" advanced option is disabled in Skype.\r\n"
                  L"You should enable this option. Do you want to do it now?",
                  text);
        std::vector<std::string> commands = Commands();
        // Searched for instead of comparing the whole list, which also holds the commands for the
        // menu items.
        bool opened = std::find(commands.begin(), commands.end(), "OPEN OPTIONS") != commands.end();
        EXPECT_EQ(test.opensOptions, opened) << test.message << " " << test.wParam;
        FinalizePlugin();
    }
}

TEST_F(RecordingFixture, AutomaticStartSwitchedOnOrIndentedAsksNothing)
{
    // The question needs a 0 on a line that begins with the tag: the indented 0 does not count,
    // and a 0 followed by a line with 1 is taken as switched on.
    for (const wchar_t* config : {L"<AutoLoadPM>1</AutoLoadPM>\n", L"  <AutoLoadPM>0</AutoLoadPM>\n",
                                  L"<AutoLoadPM>0</AutoLoadPM>\n<AutoLoadPM>1</AutoLoadPM>\n"}) {
        SkypeDriver_Reset();
        SkypeDriver_SetConfigXml(config);
        SetUpClient();
        // Not expected to be used; if the question did come up, this would answer it and let the
        // test fail rather than hang.
        ModalAnswer answer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDOK, 0); },
                           ModalWindow::Dialog(L"Convolog"));
        CreatePlugin();
        EXPECT_FALSE(answer.seen());
        // The whole list is compared, so an "OPEN OPTIONS" among the menu commands would fail as
        // well.
        EXPECT_EQ(MenuCommands("CREATE"), Commands());
        FinalizePlugin();
    }
}
