#include "grid/HistoryCache.h"

#include "skype/HistoryCacheFactory.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreWrappers.h"

HistoryCache::HistoryCache(SkypeInfo* contacts) : mContacts(contacts)
{
    mDates = DBGetAllChatDates();
    std::wstring ownHandle = mContacts->GetCurrentUserHandle();
    {
        CriticalSectionLock lock(mParticipantsLock);
        mOwnHandle = ownHandle;
    }
    LoadCaptions(ownHandle);
}

std::wstring HistoryCache::OwnHandle()
{
    CriticalSectionLock lock(mParticipantsLock);
    return mOwnHandle;
}

RowPtr HistoryCache::CreateRow(const HistoryRow& row)
{
    int direction = row.direction;
    if (direction == DirectionBySender)
        direction = row.senderName == OwnHandle() ? DirectionOutgoing : DirectionIncoming;

    RowContent content;
    content.body = row.body;
    content.names = SenderNames(row.senderName);
    FormatRowTime(row.time, content.time);
    content.chatId = row.chatId;
    content.messageId = row.messageId;

    if (row.kind & RowFlagFirstOfChat)
        return std::make_shared<DG_StartChatRow>(row.kind, direction, std::move(content), GetChatUsers(row.chatId));
    if (row.kind & RowFlagCall)
        return std::make_shared<DG_CallChatRow>(row.kind, direction, std::move(content));
    return std::make_shared<DG_ROW>(row.kind, direction, std::move(content));
}

SharedRowNames HistoryCache::SenderNames(const std::wstring& handle)
{
    std::wstring displayName = mContacts->GetUserName(handle);
    CriticalSectionLock lock(mSenderNamesLock);
    SharedRowNames& names = mSenderNames[handle];
    if (!names || names->displayName != displayName)
        names = MakeRowNames(std::move(displayName), handle);
    return names;
}

void HistoryCache::AddMessage(const HistoryRow& row)
{
    {
        CriticalSectionLock lock(mRowsLock);
        if (mRows.find(row.chatId) == mRows.end())
            return;
    }
    RowPtr created = CreateRow(row);
    CriticalSectionLock lock(mRowsLock);
    auto entry = mRows.find(row.chatId);
    if (entry != mRows.end())
        entry->second.push_back(std::move(created));
}

void HistoryCache::SetChatUsers(const std::vector<std::wstring>& handles, int64_t chatId)
{
    std::wstring caption = BuildParticipantsCaption(handles);
    CriticalSectionLock lock(mParticipantsLock);
    mCaptions.emplace(chatId, caption);
}

void HistoryCache::ChatCreated(int64_t chatId, const std::vector<std::wstring>& memberHandles)
{
    SetChatUsers(memberHandles, chatId);
    FinishLoading();
}

void HistoryCache::FinishLoading()
{
}

void HistoryCache::Clear()
{
    {
        CriticalSectionLock lock(mRowsLock);
        mRows.clear();
    }
    {
        CriticalSectionLock lock(mDatesLock);
        mDates.clear();
    }
    {
        CriticalSectionLock lock(mSenderNamesLock);
        mSenderNames.clear();
    }
    CriticalSectionLock lock(mParticipantsLock);
    mCaptions.clear();
}

void HistoryCache::ReloadDatesAndParticipants()
{
    {
        CriticalSectionLock lock(mDatesLock);
        mDates = DBGetAllChatDates();
    }
    std::wstring ownHandle = mContacts->GetCurrentUserHandle();
    {
        CriticalSectionLock lock(mParticipantsLock);
        mOwnHandle = ownHandle;
    }
    LoadCaptions(ownHandle);
}

std::wstring HistoryCache::GetChatUsers(int64_t chatId)
{
    {
        CriticalSectionLock lock(mParticipantsLock);
        auto cached = mCaptions.find(chatId);
        if (cached != mCaptions.end())
            return cached->second;
    }
    TextList handles = DBGetChatUsers(chatId);
    std::wstring caption = BuildParticipantsCaption(handles);
    CriticalSectionLock lock(mParticipantsLock);
    return mCaptions.emplace(chatId, caption).first->second;
}

int64_t HistoryCache::GetChatDate(int64_t chatId)
{
    CriticalSectionLock lock(mDatesLock);
    auto cached = mDates.find(chatId);
    if (cached != mDates.end())
        return cached->second;
    int64_t date = DBGetChatDate(chatId);
    mDates[chatId] = date;
    return date;
}

std::vector<RowPtr> HistoryCache::CachedRows(int64_t chatId)
{
    CriticalSectionLock lock(mRowsLock);
    auto entry = mRows.find(chatId);
    return entry == mRows.end() ? std::vector<RowPtr>() : entry->second;
}

std::wstring HistoryCache::BuildParticipantsCaption(const std::vector<std::wstring>& handles)
{
    std::wstring ownHandle = OwnHandle();
    std::wstring caption = L"(";
    for (const std::wstring& handle : handles) {
        if (handle != ownHandle)
            caption += mContacts->GetUserName(handle) + L",";
    }
    if (caption.back() == L',')
        caption.back() = L')';
    else
        caption += L")";
    return caption;
}

void HistoryCache::LoadCaptions(const std::wstring& ownHandle)
{
    ChatUsersMap chats = DBGetAllChatUsers(ownHandle);
    for (const auto& chat : chats) {
        std::wstring caption = BuildParticipantsCaption(chat.second);
        CriticalSectionLock lock(mParticipantsLock);
        mCaptions.emplace(chat.first, caption);
    }
}

SharedHistoryCache MakeHistoryCache(SkypeInfo* contacts)
{
    auto cache = std::make_shared<HistoryCache>(contacts);
    return SharedHistoryCache{cache, cache.get()};
}
