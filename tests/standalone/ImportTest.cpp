// The import through its real dialog and worker, against the simulated
// client and the real store on a fresh database.
#include "skype/ImportDialog.h"
#include "storebinding/StoreBinding.h"
#include "storebinding/StoreWrappers.h"
#include "util/MessageBoxes.h"

#include "RawDatabase.h"
#include "ModalAnswer.h"
#include "Screenshot.h"
#include "SimulatedSkype.h"
#include "SkypeDriver.h"
#include "TestFiles.h"
#include "TestHistory.h"
#include "WindowWaits.h"

#include <gtest/gtest.h>

#include <comdef.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The name is passed to SkypeDriver_HoldOperation, which stops the import's worker at the reading
// of one message. That gives a test a still moment to look at the dialog between two messages.
const wchar_t kHeldRead[] = L"IChatMessageCollection::get_Item";

// One message of a chat as a test writes it down. The pointers are not owned; the tests pass
// string literals, which outlive the AddChat call that reads them.
struct Stored {
    long id;
    const wchar_t* from;
    const wchar_t* body;
    const wchar_t* displayName;
};

std::wstring DialogText(HWND dialog)
{
    // Reading the control also sends a message to the dialog's thread. A text above 255 characters
    // would be cut.
    wchar_t text[256] = L"";
    GetDlgItemTextW(dialog, IDC_IMPORT_TEXT, text, 256);
    return text;
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartSimulatedClient();
        SkypeDriver_AddContact(L"alice", L"Alice Smith", L"Alice");
        SkypeDriver_AddContact(L"bob", L"Bob Brown", L"Bob");
        SkypeDriver_Start();
        LoadStoreAt(mFolder.file(L"history.db"));
    }
    void TearDown() override
    {
        UnLoadConvologStore();
        StopSimulatedClient();
    }

    void AddChat(const wchar_t* name, std::vector<const wchar_t*> members, std::vector<Stored> messages)
    {
        SkypeDriver_AddChat(name, members.data(), static_cast<int>(members.size()));
        for (const Stored& stored : messages) {
            // The time is derived from the id: message 3 gets 45000.0 + 3 = 45003.0, the same time
            // that the live record of that message carries in the test on importing again.
            SkypeDriverMessage message = {stored.id, 45000.0 + stored.id, stored.from, stored.displayName, 4,
                                          stored.body};
            SkypeDriver_AddStoredMessage(name, &message);
        }
    }

    // Three chats of two messages each, ids 1 to 6.
    void AddThreeChats()
    {
        AddChat(L"#me/$alice", {L"me", L"alice"}, {{1, L"alice", L"a1", L"Alice"}, {2, L"me", L"a2", L"Me"}});
        AddChat(L"#me/$bob", {L"me", L"bob"}, {{3, L"bob", L"b1", L"Bob"}, {4, L"me", L"b2", L"Me"}});
        AddChat(L"#me/$group", {L"me", L"alice", L"bob"},
                {{5, L"alice", L"g1", L"Alice"}, {6, L"bob", L"g2", L"Bob"}});
    }

    // Runs the dialog on this thread; answer, when given, drives it once it shows.
    INT_PTR RunImport(std::function<void(HWND dialog)> answer = [](HWND) {})
    {
        ModalAnswer driver(std::move(answer), ModalWindow::Dialog(L"Import history"));
        ImportDialog dialog;
        return dialog.DoModal(nullptr);
    }

    // Reads the database file directly, with the store unloaded meanwhile, and loads the store
    // again so that the test and TearDown find it loaded. A row is chat name, handle, display
    // name, body and type joined by bars, in the order of the Skype ids.
    std::vector<std::string> StoredMessages()
    {
        UnLoadConvologStore();
        RawDatabase db(mFolder.file(L"history.db"));
        std::vector<std::string> rows = db.Rows(
            "select c.name, u.name, u.displayname, m.body, m.type from messages m join chats c on c.id = m.chat_id "
            "join users u on u.id = m.sender_id order by m.skype_id");
        LoadConvologStore();
        return rows;
    }

    TempFolder mFolder;
};

}  // namespace

TEST(ImportBarTest, MovesInWholePercentsCut)
{
    struct Case {
        long chat, chats;
        int position;
    };
    // The fraction is cut, not rounded: 2 of 3 is 66.67 and gives 66, 999 of 1000 is 99.9 and
    // gives 99, so 100 is not reported early. With no chats the result is 0 instead of a division
    // by zero.
    for (Case c : {Case{1, 3, 33}, Case{2, 3, 66}, Case{3, 3, 100}, Case{1, 1000, 0}, Case{999, 1000, 99}, Case{1, 0, 0}})
        EXPECT_EQ(c.position, ImportBarPosition(c.chat, c.chats)) << c.chat << " of " << c.chats;
}

// The three messages cover an ordinary one, one with an empty body and one from a sender who is no
// contact and has no display name, which leaves the field between two bars empty. The second chat
// has no messages and adds no row.
TEST_F(ImportTest, StoresEveryMessageAsImportedUnderThePlainChatNameAndEndsWithNoSkypeObjectLeft)
{
    AddChat(L"#me/$alice", {L"me", L"alice"},
            {{1, L"alice", L"Hello", L"Alice"}, {2, L"alice", L"", L"Alice"}, {3, L"stranger", L"Who?", L""}});
    AddChat(L"#me/$empty", {L"me", L"bob"}, {});
    // Counted after the chats are added, so that objects the client itself holds for them are in
    // both counts and a difference can come only from the import.
    const long objectsBefore = SkypeDriver_GetLiveObjectCount();
    // An import that runs to its end returns IDCANCEL too, so the result does not tell a finished
    // import from one broken off.
    EXPECT_EQ(IDCANCEL, RunImport());
    EXPECT_EQ(objectsBefore, SkypeDriver_GetLiveObjectCount()) << "the worker let go of all it read";
    EXPECT_EQ((std::vector<std::string>{"#me/$alice|alice|Alice|Hello|0", "#me/$alice|stranger||Who?|0"}),
              StoredMessages())
        << "the empty body is left out";
}

TEST_F(ImportTest, ImportingAgainAddsOnlyNewMessagesAndMessagesRecordedLiveAreNotStoredTwice)
{
    AddThreeChats();
    // Message 3 was recorded live, under the chat's name with a day suffix.
    MessageRecord live =
        MessageIn(L"#me/$bob20240304", {{L"me", L"Me"}, {L"bob", L"Bob"}}, L"bob", L"b1", 45003.0, MessageTypeFirstMessage, 3);
    live.senderDisplayName = L"Bob";
    ASSERT_GE(DBInsertMessage(&live), 0);
    RunImport();
    SkypeDriverMessage added = {7, 45007.0, L"alice", L"Alice", 4, L"a3"};
    SkypeDriver_AddStoredMessage(L"#me/$alice", &added);
    RunImport();
    EXPECT_EQ((std::vector<std::string>{"#me/$alice|alice|Alice|a1|0", "#me/$alice|me|Me|a2|0",
                                        "#me/$bob20240304|bob|Bob|b1|3", "#me/$bob|me|Me|b2|0",
                                        "#me/$group|alice|Alice|g1|0", "#me/$group|bob|Bob|g2|0",
                                        "#me/$alice|alice|Alice|a3|0"}),
              StoredMessages());
}

TEST_F(ImportTest, BarAndTextFollowTheChatsAndEscapePartWayKeepsWhatWasStored)
{
    AddThreeChats();
    std::vector<int> positions;
    std::vector<std::wstring> texts;
    // Held at the first message of chat 2, then at the first of chat 3; Escape there.
    SkypeDriver_HoldOperation(kHeldRead, 2);
    RunImport([&](HWND dialog) {
        for (int hold = 0; hold < 2; ++hold) {
            ASSERT_TRUE(SkypeDriver_WaitForHold(60000));
            // The reports posted before the hold wait in the dialog's queue: let them through.
            PumpWaitingMessages();
            positions.push_back(static_cast<int>(SendDlgItemMessageW(dialog, IDC_IMPORT_PROGRESS, PBM_GETPOS, 0, 0)));
            texts.push_back(DialogText(dialog));
            if (hold == 0) {
                SaveWindowScreenshot(dialog, ScreenshotPath(L"ImportDialogHeld"));
                SkypeDriver_HoldOperation(kHeldRead, 1);
            } else {
                // Escape is taken before the held read goes on.
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                PumpWaitingMessages();
                SkypeDriver_ReleaseHold();
            }
        }
    });
    EXPECT_EQ((std::vector<int>{33, 66}), positions);
    EXPECT_EQ((std::vector<std::wstring>{L"1 of 3 chats\r\n2 of 2 messages", L"2 of 3 chats\r\n2 of 2 messages"}), texts);
    EXPECT_EQ((std::vector<std::string>{"#me/$alice|alice|Alice|a1|0", "#me/$alice|me|Me|a2|0",
                                        "#me/$bob|bob|Bob|b1|0", "#me/$bob|me|Me|b2|0",
                                        "#me/$group|alice|Alice|g1|0"}),
              StoredMessages())
        << "the message being read when Escape came is stored, and no later one";
}

// The failure comes at the first step, the list of chats, so no message is read. The handler
// answers the box in place of a user, and the text must carry the client's own error.
TEST_F(ImportTest, SkypeThatCannotBeReadEndsTheDialogSayingNothingWasImported)
{
    AddThreeChats();
    SkypeDriver_FailOperation(L"ISkype::get_Chats", L"Skype is busy");
    std::vector<std::wstring> shown;
    ScopedMessageBoxHandler answer([&](HWND, const std::wstring& text, const std::wstring& caption, UINT) {
        shown.push_back(caption + L": " + text);
        return IDOK;
    });
    EXPECT_EQ(IDCANCEL, RunImport());
    ASSERT_EQ(1u, shown.size());
    // Position 0 checks the caption and the start of the text together, because the handler joins
    // them with a colon. The narrow copy is for the test's output.
    EXPECT_EQ(0u, shown[0].find(L"Convolog: Nothing was imported")) << static_cast<const char*>(_bstr_t(shown[0].c_str()));
    EXPECT_NE(std::wstring::npos, shown[0].find(L"Skype is busy"));
    EXPECT_TRUE(StoredMessages().empty());
}
