#include "AttachedSkypeTest.h"

#include <thread>

namespace {

SkypeDriverMessage Message(long id, const wchar_t* body)
{
    return SkypeDriverMessage{id, 0, L"tom", L"Tom", 4, body};
}

// Runs this thread's message loop only when asked: no event may arrive
// without it.
void PumpWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

class EventDeliveryTest : public AttachedSkypeTest {
protected:
    void SetUp() override
    {
        AttachedSkypeTest::SetUp();
        ASSERT_EQ(S_OK, sink.DispEventAdvise(skype));
        // Delivers whatever attaching and connecting queued, then forgets it, so the counts in the
        // tests start at zero.
        Pump();
        sink.events.clear();
    }
    void TearDown() override
    {
        // 0xFEFEFEFE is ATL's mark for a sink that is not connected. A test that disconnected its
        // sink itself leaves that mark, and a second DispEventUnadvise is avoided.
        if (sink.m_dwEventCookie != 0xFEFEFEFE)
            sink.DispEventUnadvise(skype);
        AttachedSkypeTest::TearDown();
    }

    RecordingSink sink;
};

}  // namespace

TEST_F(EventDeliveryTest, EventsArriveOnlyThroughTheMessageLoopOfTheCreatingThread)
{
    SkypeDriverMessage message = Message(7, L"Hello");
    std::thread raiser([&] { SkypeDriver_ReceiveMessage(L"#anna/$tom;1", &message, 2); });
    raiser.join();
    EXPECT_TRUE(sink.events.empty()) << "an event arrived outside the message loop";
    PumpWaitingMessages();
    ASSERT_EQ(1u, sink.events.size());
    EXPECT_EQ(GetCurrentThreadId(), sink.events[0].threadId);
    EXPECT_EQ(L"Hello", sink.events[0].text);
}

TEST_F(EventDeliveryTest, SkypeObjectOfAnotherThreadGetsItsEventsOnThatThread)
{
    RecordingSink workerSink;
    DWORD workerId = 0;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([&] {
        CoInitialize(nullptr);
        {
            ISkypePtr own = CreateSkype();
            own->Attach(8, false);
            workerSink.DispEventAdvise(own);
            workerId = GetCurrentThreadId();
            // Signalled after the sink is connected; any earlier, the main thread could raise the
            // message before this sink listens.
            SetEvent(ready);
            SkypeDriver_WaitForEvents(5000);
            // Waits in slices of 100 ms for two events, for about 5 s at most. The unsigned
            // subtraction stays right when GetTickCount wraps.
            for (DWORD start = GetTickCount(); workerSink.events.size() < 2 && GetTickCount() - start < 5000;)
                SkypeDriver_WaitForEvents(100);
            workerSink.DispEventUnadvise(own);
        }
        CoUninitialize();
    });
    WaitForSingleObject(ready, 5000);
    SkypeDriverMessage message = Message(8, L"To both");
    SkypeDriver_ReceiveMessage(L"#anna/$tom;1", &message, 2);
    Pump();
    worker.join();
    CloseHandle(ready);
    ASSERT_EQ(1u, sink.events.size());
    EXPECT_EQ(GetCurrentThreadId(), sink.events[0].threadId);
    ASSERT_FALSE(workerSink.events.empty());
    for (const RecordedEvent& event : workerSink.events)
        EXPECT_EQ(workerId, event.threadId);
}

TEST_F(EventDeliveryTest, SinkDisconnectedWhileEventsAreQueuedGetsNoneOfThem)
{
    SkypeDriverMessage message = Message(9, L"First");
    SkypeDriver_ReceiveMessage(L"#anna/$tom;1", &message, 2);
    SkypeDriver_SetMessageStatus(L"#anna/$tom;1", 9, 3);
    SkypeDriver_SetMessageStatus(L"#anna/$tom;1", 9, 1);
    // Runs inside the handler, after the event was recorded. Three events are queued, the first
    // disconnects the sink, and the other two must not arrive, which leaves a count of 1.
    sink.onEvent = [&] { sink.DispEventUnadvise(skype); };
    Pump();
    EXPECT_EQ(1u, sink.events.size());
}

TEST_F(EventDeliveryTest, EventArgumentsReachTheSinkMapHandlersWithTheirTypes)
{
    ICommandPtr command;
    ASSERT_EQ(S_OK, command.CreateInstance(CLSID_Command));
    command->PutCommand(L"CREATE MENU_ITEM ConvologMenuchat CONTEXT chat CAPTION \"Convolog\" ENABLED true");
    skype->SendCommand(command);
    const wchar_t* users[] = {L"tom", L"mira"};
    // No such menu item exists, so the click is refused and adds no event to the three counted
    // below.
    EXPECT_FALSE(SkypeDriver_ClickMenuItem(L"NoSuchItem", 0, users, 2, L""));
    EXPECT_TRUE(SkypeDriver_ClickMenuItem(L"ConvologMenuchat", 0, users, 2, L"#anna/$tom;1"));
    SkypeDriverCall call = {11, 0, L"tom", L"Tom", 0, 2, 65, nullptr, 0};
    SkypeDriver_EndCall(&call, 7);
    SkypeDriver_ChangeChatMembers(L"#anna/$tom;1", users, 2);
    Pump();
    ASSERT_EQ(3u, sink.events.size());
    EXPECT_EQ(L"ConvologMenuchat tom mira #anna/$tom;1", sink.events[0].text);
    EXPECT_EQ(L"tom", sink.events[1].text);
    EXPECT_EQ(7, sink.events[1].status);
    EXPECT_EQ(L"#anna/$tom;1", sink.events[2].text);
    EXPECT_EQ(2, sink.events[2].status);
}

TEST_F(EventDeliveryTest, EventWithoutSinkMapEntryIsAnsweredWithSuccess)
{
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // ATL's sink has the method layout of IDispatch without deriving from it, so the pointer is
    // reinterpreted to call Invoke as an event source would.
    IDispatch* dispatch = reinterpret_cast<IDispatch*>(static_cast<_IDispEvent*>(&sink));
    EXPECT_EQ(S_OK, dispatch->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    // kStatusInfo declares one argument and none is given, so the call is refused before the
    // handler could record anything.
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, dispatch->Invoke(skypeEventAttachmentStatus, IID_NULL, 0, DISPATCH_METHOD, &none,
                                                     nullptr, nullptr, nullptr));
    EXPECT_TRUE(sink.events.empty());
}

TEST_F(EventDeliveryTest, SkypeObjectWithoutSinkOnAThreadWithoutMessageLoopHoldsUpNoWait)
{
    HANDLE attached = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread reader([&] {
        CoInitialize(nullptr);
        {
            ISkypePtr own = CreateSkype();
            own->Attach(8, false);
            SetEvent(attached);
            WaitForSingleObject(done, 10000);
        }
        CoUninitialize();
    });
    WaitForSingleObject(attached, 5000);
    SkypeDriverMessage message = Message(10, L"Only the sink waits");
    SkypeDriver_ReceiveMessage(L"#anna/$tom;1", &message, 2);
    // The other thread sleeps in WaitForSingleObject and dispatches nothing, so this returns true
    // only if objects without a sink are left out of the wait.
    EXPECT_TRUE(SkypeDriver_WaitForEvents(2000));
    SetEvent(done);
    reader.join();
    CloseHandle(attached);
    CloseHandle(done);
    ASSERT_EQ(1u, sink.events.size());
    EXPECT_EQ(L"Only the sink waits", sink.events[0].text);
}
