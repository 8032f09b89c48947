/*
 * Checks how a Skype object reports its attachment to the simulated client, through its status
 * property and through events collected in a sink. The status changes within Attach, while the
 * tests pump before they compare the events. In these cases 0 means attached, 1 waiting for an
 * answer, 2 refused, 3 not available and 4 available again; -1 is the value before the first
 * Attach.
 */
#include "SkypeFixture.h"

namespace {

std::vector<long> Statuses(const RecordingSink& sink)
{
    std::vector<long> statuses;
    for (const RecordedEvent& event : sink.events)
        if (event.id == skypeEventAttachmentStatus)
            statuses.push_back(event.status);
    return statuses;
}

// Keeps the sink advised for its own lifetime. It owns neither side, so it is declared after both
// and is destroyed before them.
struct Connection {
    Connection(ISkype* skype, RecordingSink& sink) : skype(skype), sink(sink) { EXPECT_EQ(S_OK, sink.DispEventAdvise(skype)); }
    ~Connection() { sink.DispEventUnadvise(skype); }
    ISkype* skype;
    RecordingSink& sink;
};

}  // namespace

TEST_F(SkypeTest, AttachReturnsAtOnceAndReportsEachPolicyAsStatusAndEvent)
{
    struct Case {
        SkypeDriverAttachPolicy policy;
        long status;
    };
    for (Case c : {Case{SkypeDriverAccept, 0}, Case{SkypeDriverRefuse, 2}, Case{SkypeDriverAsk, 1}}) {
        SkypeDriver_Reset();
        StartClient();
        SkypeDriver_SetAttachPolicy(c.policy);
        ISkypePtr skype = CreateSkype();
        RecordingSink sink;
        Connection connection(skype, sink);
        EXPECT_EQ(-1, skype->GetAttachmentStatus());
        skype->Attach(8, false);
        EXPECT_EQ(c.status, skype->GetAttachmentStatus());
        Pump();
        EXPECT_EQ(std::vector<long>{c.status}, Statuses(sink));
    }
}

TEST_F(SkypeTest, AskingClientAnswersLaterWithAnEvent)
{
    StartClient();
    SkypeDriver_SetAttachPolicy(SkypeDriverAsk);
    ISkypePtr skype = CreateSkype();
    RecordingSink sink;
    Connection connection(skype, sink);
    skype->Attach(8, false);
    SkypeDriver_AnswerAttachment(TRUE);
    Pump();
    // The 1 comes from Attach, and the 0 from the answer given later.
    EXPECT_EQ((std::vector<long>{1, 0}), Statuses(sink));
    EXPECT_EQ(0, skype->GetAttachmentStatus());
}

TEST_F(SkypeTest, ClientStoppedAndStartedReportsNotAvailableThenAvailableAgain)
{
    SkypeDriver_SetCurrentUser(L"anna", L"", L"");
    ISkypePtr skype = CreateSkype();
    RecordingSink sink;
    Connection connection(skype, sink);
    skype->Attach(8, false);
    EXPECT_EQ(3, skype->GetAttachmentStatus()) << "no client running";
    SkypeDriver_Start();
    skype->Attach(8, false);
    SkypeDriver_Stop();
    SkypeDriver_Start();
    Pump();
    // In order: attach without a client, start, attach, stop, start. The final 4 is not followed
    // by a 0, because the object does not attach again by itself.
    EXPECT_EQ((std::vector<long>{3, 4, 0, 3, 4}), Statuses(sink));
}

TEST_F(SkypeTest, DataOperationsFailWhileNotAttached)
{
    StartClient();
    ISkypePtr skype = CreateSkype();
    try {
        skype->GetCurrentUser();
        FAIL() << "read the user without attaching";
    } catch (const _com_error& error) {
        EXPECT_TRUE(FAILED(error.Error()));
        EXPECT_NE(nullptr, wcsstr(error.Description(), L"Not attached"));
    }
    skype->Attach(8, false);
    EXPECT_EQ(std::wstring(L"anna"), static_cast<const wchar_t*>(skype->GetCurrentUserHandle()));
}
