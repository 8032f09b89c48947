#include "history/HistoryCache.h"

#include "history/IHistoryView.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "util/Logging.h"

#include <algorithm>
#include <set>

namespace {

// The first chats load on the window's thread until they hold more than this.
constexpr int64_t kFirstChatsMessages = 10;

}  // namespace

// The rows the loader's chat shows are those cached when its word arrives,
// so a message recorded since the loader read the chat is among them.
HistoryCache::HistoryCache(SkypeInfo* contacts)
    : mContacts(contacts),
      mLoader([this](int64_t chatId) { GetChatRows(chatId); },
              [this](int64_t chatId) { ShowChatRows(CachedRows(chatId), chatId); },
              [this] { FinishOnWindowThread(); })
{
    ReloadDatesAndParticipants();
}

std::wstring HistoryCache::OwnHandle()
{
    CriticalSectionLock lock(mParticipantsLock);
    return mOwnHandle;
}

RowPtr HistoryCache::CreateRow(const HistoryRow& row)
{
    return BuildRow(HistoryRow(row), OwnHandle(), SenderNames(row.senderName));
}

// A chat's rows share its few senders and the own handle: each is looked up
// once for the chat, and the bodies move into the rows.
std::vector<RowPtr> HistoryCache::CreateChatRows(HistoryRows stored)
{
    const std::wstring ownHandle = OwnHandle();
    std::map<std::wstring, SharedRowNames> chatSenders;
    std::vector<RowPtr> rows;
    rows.reserve(stored.size());
    for (HistoryRow& row : stored) {
        auto sender = chatSenders.find(row.senderName);
        if (sender == chatSenders.end())
            sender = chatSenders.emplace(row.senderName, SenderNames(row.senderName)).first;
        rows.push_back(BuildRow(std::move(row), ownHandle, sender->second));
    }
    return rows;
}

RowPtr HistoryCache::BuildRow(HistoryRow&& row, const std::wstring& ownHandle, SharedRowNames names)
{
    int direction = row.direction;
    if (direction == DirectionBySender)
        direction = row.senderName == ownHandle ? DirectionOutgoing : DirectionIncoming;

    RowContent content;
    content.body = std::move(row.body);
    content.names = std::move(names);
    FormatRowTime(row.time, content.time);
    content.chatId = row.chatId;
    content.messageId = row.messageId;

    if (row.kind & HistoryRowFirstOfChat)
        return std::make_shared<DG_StartChatRow>(row.kind, direction, std::move(content), GetChatUsers(row.chatId));
    if (row.kind & HistoryRowCall)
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
    if (entry == mRows.end())
        return;
    // The loader may have read the chat after the message was stored.
    auto& rows = entry->second;
    const bool known = std::any_of(rows.rbegin(), rows.rend(),
                                   [&](const RowPtr& r) { return r->messageId == row.messageId; });
    if (!known)
        rows.push_back(std::move(created));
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

HistoryCache::~HistoryCache()
{
    StopLoading();
}

void HistoryCache::SetOwnHandle(const std::wstring& handle)
{
    CriticalSectionLock lock(mParticipantsLock);
    mOwnHandle = handle;
}

void HistoryCache::AttachWindow(IHistoryView* view)
{
    mLoader.Open();
    mView = view;
}

void HistoryCache::DetachWindow()
{
    mLoader.Close();
    mView = nullptr;
}

void HistoryCache::StopLoading()
{
    mLoader.Stop();
    if (mView)
        mView->LoadStopped();
}

void HistoryCache::BeginLoad(const std::vector<std::wstring>& handles)
{
    StopLoading();
    ChatIdList chatIds = DBGetChatsId(handles);
    mNodeSequence = 0;
    if (mView)
        mView->ClearDates();
    LoadChatList(std::vector<int64_t>(chatIds.begin(), chatIds.end()));
}

void HistoryCache::LoadChatList(std::vector<int64_t> chatIds)
{
    if (!mView)
        return;
    if (!chatIds.empty()) {
        mLoadShown = true;
        mView->ShowProgress(static_cast<int>(chatIds.size()));
    }
    std::reverse(chatIds.begin(), chatIds.end());

    // The first chat always loads at once, and so does the one whose count
    // takes the total past the limit.
    int64_t total = 0;
    size_t first = 0;
    while (first < chatIds.size() && total <= kFirstChatsMessages)
        total += DBGetChatMessagesCountById(chatIds[first++]);
    std::vector<int64_t> later(chatIds.begin() + static_cast<std::ptrdiff_t>(first), chatIds.end());

    for (size_t i = 0; i < first; ++i)
        ShowChatRows(GetChatRows(chatIds[i]), chatIds[i]);
    if (later.empty()) {
        FinishLoading();
        return;
    }
    mView->FirstChatsShown();
    mLoader.Start(std::move(later));
}

std::vector<RowPtr> HistoryCache::GetChatRows(int64_t chatId)
{
    CriticalSectionLock lock(mRowsLock);
    auto cached = mRows.find(chatId);
    if (cached != mRows.end())
        return cached->second;
    std::vector<RowPtr> rows = CreateChatRows(DBGetHistoryByChatsId(chatId));
    // A read that gave no rows may have failed: the chat is read again when it is next shown.
    if (!rows.empty())
        mRows.emplace(chatId, rows);
    return rows;
}

void HistoryCache::ShowChatRows(const std::vector<RowPtr>& rows, int64_t chatId)
{
    mLoader.ChatShown(chatId);
    if (!mView || rows.empty())
        return;
    mView->InsertChatRows(rows);
    const std::optional<DateRecord> node = NextChatNode(chatId);
    mView->ShowChat(node ? &*node : nullptr);
}

void HistoryCache::AddChatNode(int64_t chatId)
{
    const std::optional<DateRecord> node = NextChatNode(chatId);
    if (node && mView)
        mView->AddChatNode(*node);
}

std::optional<DateRecord> HistoryCache::NextChatNode(int64_t chatId)
{
    ++mNodeSequence;
    const int64_t date = GetChatDate(chatId);
    const std::wstring caption = GetChatUsers(chatId);
    if (date < 0 || caption.empty())
        return std::nullopt;
    return DateRecord{ mNodeSequence, FormatDateTime(date), caption, chatId };
}

bool HistoryCache::ShowRecordedMessage(const HistoryRow& row, bool chatExisted)
{
    if (!mView || mLoader.IsAwaiting(row.chatId) || mView->HoldsMessage(row.messageId))
        return false;
    RowPtr created = CreateRow(row);
    const std::optional<DateRecord> newChat = chatExisted ? std::nullopt : NextChatNode(row.chatId);
    mView->ShowRecordedRow(std::move(created), newChat ? &*newChat : nullptr);
    return true;
}

// What the view must be told is gathered under the maps' locks and told
// after they are left.
void HistoryCache::RemoveMessages(const std::vector<std::pair<int64_t, int64_t>>& pairs)
{
    std::vector<EmptiedChat> emptied;
    std::vector<RestartedChat> restarted;
    {
        CriticalSectionLock lock(mRowsLock);
        const std::set<int64_t> lostFirstRow = EraseMessages(pairs);
        emptied = ForgetEmptiedChats(pairs);
        if (mView)
            restarted = RestartChats(lostFirstRow);
    }
    if (!mView)
        return;
    for (const EmptiedChat& chat : emptied)
        mView->RemoveChatNode(FormatDateTime(chat.date), chat.caption);
    for (const RestartedChat& chat : restarted) {
        MoveChatDate(chat.chatId, chat.start);
        mView->ReplaceRow(chat.oldMessageId, chat.row);
    }
}

std::set<int64_t> HistoryCache::EraseMessages(const std::vector<std::pair<int64_t, int64_t>>& pairs)
{
    std::set<int64_t> lostFirstRow;
    for (const auto& [chatId, messageId] : pairs) {
        auto entry = mRows.find(chatId);
        if (entry == mRows.end())
            continue;
        auto& rows = entry->second;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const RowPtr& r) { return r->messageId == messageId; });
        if (row == rows.end())
            continue;
        if ((*row)->GetFlags() & HistoryRowFirstOfChat)
            lostFirstRow.insert(chatId);
        rows.erase(row);
    }
    return lostFirstRow;
}

std::vector<HistoryCache::EmptiedChat> HistoryCache::ForgetEmptiedChats(
    const std::vector<std::pair<int64_t, int64_t>>& pairs)
{
    std::vector<EmptiedChat> emptied;
    CriticalSectionLock participantsLock(mParticipantsLock);
    CriticalSectionLock datesLock(mDatesLock);
    for (const auto& pair : pairs) {
        const int64_t chatId = pair.first;
        auto entry = mRows.find(chatId);
        if (entry == mRows.end() || !entry->second.empty())
            continue;
        emptied.push_back({ mDates[chatId], mCaptions[chatId] });
        mRows.erase(entry);
        mDates.erase(chatId);
        mCaptions.erase(chatId);
    }
    return emptied;
}

std::vector<HistoryCache::RestartedChat> HistoryCache::RestartChats(const std::set<int64_t>& chatIds)
{
    std::vector<RestartedChat> restarted;
    for (int64_t chatId : chatIds) {
        auto entry = mRows.find(chatId);
        if (entry == mRows.end() || entry->second.empty())
            continue;
        RowPtr& first = entry->second.front();
        RestartedChat chat{ chatId, first->messageId, first->time.seconds, CreateStartRow(*first) };
        first = chat.row;
        restarted.push_back(std::move(chat));
    }
    return restarted;
}

// The chat now starts later: its date and its dates-tree node follow, so
// going to the chat and deleting it still find it by its date.
void HistoryCache::MoveChatDate(int64_t chatId, int64_t date)
{
    int64_t oldDate;
    {
        CriticalSectionLock lock(mDatesLock);
        oldDate = mDates[chatId];
        mDates[chatId] = date;
    }
    if (!mView || oldDate == date)
        return;
    if (mView->RemoveChatNode(FormatDateTime(oldDate), GetChatUsers(chatId)))
        AddChatNode(chatId);
}

void HistoryCache::DeleteChatFromCache(int64_t chatId)
{
    TRACE_METHOD("HistoryCache::DeleteChatFromCache");
    {
        CriticalSectionLock lock(mRowsLock);
        mRows.erase(chatId);
    }
    {
        CriticalSectionLock lock(mParticipantsLock);
        mCaptions.erase(chatId);
    }
    CriticalSectionLock lock(mDatesLock);
    mDates.erase(chatId);
}

void HistoryCache::FinishLoading()
{
    if (mLoader.OffWindowThread()) {
        mLoader.PostLoadDone();
        return;
    }
    FinishOnWindowThread();
}

void HistoryCache::FinishOnWindowThread()
{
    if (!mView)
        return;
    mLoadShown = false;
    mView->LoadFinished(mPendingSelection);
    mPendingSelection.clear();
}

void HistoryCache::Clear()
{
    const bool onWindowThread = !mLoader.OffWindowThread();
    const bool stopsShownLoad = onWindowThread && mLoadShown;
    if (onWindowThread)
        StopLoading();
    if (mView)
        mView->ClearRows();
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
    {
        CriticalSectionLock lock(mParticipantsLock);
        mCaptions.clear();
    }
    // The stopped load's own end was dropped with its posts.
    if (stopsShownLoad)
        FinishOnWindowThread();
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
    // Every stored chat has members: a read that gave none may have failed, and is made again.
    if (handles.empty())
        return caption;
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
