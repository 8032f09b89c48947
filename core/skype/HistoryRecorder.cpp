/*
 * Turns one record into a stored row and a report of it: the store inserts the record, is then
 * asked for the date and chat id it holds, and the listeners get the combined result. The insert
 * has to come first, because the queries look up what it stored.
 */
#include "skype/HistoryRecorder.h"

#include "skype/IRecordingListener.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreWrappers.h"
#include "util/Logging.h"
#include "util/TextConversions.h"

void HistoryRecorder::Store(MessageRecord record, const std::vector<std::wstring>& handles, bool existed,
                            int direction)
{
    int64_t messageId = DBInsertMessage(&record);
    // A negative id means refusal; zero still counts as stored.
    if (messageId < 0) {
        LogWPrintf(L"Message of chat '%ls' was not stored", record.chatName.c_str());
        return;
    }
    std::wstring messageIdText = Int64ToWString(messageId);
    RecordedMessage message;
    message.chatName = record.chatName;
    message.chatExisted = existed;
    message.members = handles;
    HistoryRow& row = message.row;
    row.body = record.body;
    row.senderName = record.senderName;
    row.time = DBGetMessageDate(&messageIdText);
    row.chatId = DBGetChatIdByName(&record.chatName);  // asked once: a new chat's caption needs it too
    row.messageId = messageId;
    row.skypeId = record.skypeId;
    row.kind = static_cast<int32_t>(record.type);
    row.direction = direction;

    if (!existed) {
        // Names come first, so a listener told of the new chat can already look up its members.
        mContacts.LoadNames();
        for (IRecordingListener* listener : mListeners)
            listener->ChatCreated(row.chatId, handles);
    }
    for (IRecordingListener* listener : mListeners)
        listener->MessageRecorded(message);
}
