#include "LiveRecording.h"

#include "history/HistoryCache.h"
#include "storebinding/StoreWrappers.h"
#include "window/HistoryThread.h"
#include "window/HistoryWindowLink.h"

#include "TestHistory.h"

#include <gtest/gtest.h>

#include <thread>

LiveRecording::LiveRecording(HWND window, SkypeInfo& contacts, HistoryCache& cache) : mRecorder(contacts)
{
    mRecorder.AddListener(cache);
    mRecorder.AddListener(*this);
    HistoryWindowLink::Begin(GetCurrentThreadId());
    EXPECT_TRUE(HistoryWindowLink::Publish(window));
}

LiveRecording::~LiveRecording()
{
    HistoryWindowLink::Withdraw();
}

HistoryRow LiveRecording::Record(const std::wstring& chatName, const std::wstring& contact, const std::wstring& body,
                                 double time)
{
    std::thread eventThread([&] {
        const bool existed = DBConversationExists(&chatName);
        mRecorder.Store(MessageIn(chatName, MeAnd({contact}), contact, body, time,
                                  existed ? MessageTypeMessage : MessageTypeFirstMessage),
                        {contact, L"me"}, existed, DirectionBySender);
    });
    eventThread.join();
    return mRecorded;
}

// The window side hears of the message as an open window's thread does.
void LiveRecording::MessageRecorded(const RecordedMessage& message)
{
    mRecorded = message.row;
    UpdateMessages(message.chatName, message.chatExisted, message.members, message.row);
}
