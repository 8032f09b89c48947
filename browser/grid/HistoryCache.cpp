#include "grid/HistoryCache.h"

#include "grid/CDataGridWTL.h"
#include "panes/DatesTreeView.h"
#include "panes/TreeHelpers.h"
#include "skype/HistoryCacheFactory.h"
#include "skype/SkypeInfo.h"
#include "storebinding/StoreWrappers.h"
#include "util/LocalTime.h"
#include "util/Logging.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// The first chats load on the window's thread until they hold more than this.
constexpr int64_t kFirstChatsMessages = 10;

}  // namespace

HistoryCache::HistoryCache(SkypeInfo* contacts)
    : mContacts(contacts),
      mMailbox([this](uint64_t load, int64_t chatId) { OnChatReady(load, chatId); },
               [this](uint64_t load) { OnLoadDone(load); }, [this](UINT_PTR timer) { mLoadState.OnTimer(timer); })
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
    // The display name is looked up before the lock is taken, so the lock covers nothing but the
    // map.
    std::wstring displayName = mContacts->GetUserName(handle);
    CriticalSectionLock lock(mSenderNamesLock);
    SharedRowNames& names = mSenderNames[handle];
    // A new handle has an empty entry here and gets its first record. After a rename the entry is
    // replaced, not edited, so rows built earlier keep the names they were made with.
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
    // The row is built without the rows lock, as that can mean name and store lookups. The chat
    // may be dropped from the cache meanwhile, which is why it is looked up again below.
    RowPtr created = CreateRow(row);
    CriticalSectionLock lock(mRowsLock);
    auto entry = mRows.find(row.chatId);
    if (entry == mRows.end())
        return;
    // The loader may have read the chat after the message was stored.
    auto& rows = entry->second;
    // The search runs from the end because a message that was just stored sits among the newest
    // rows.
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

void HistoryCache::AttachWindow(CDataGridWTL* grid, ProgressBar* progressBar, DatesTreeView* datesTree)
{
    mWindowThread = GetCurrentThreadId();
    mMailbox.Open();
    mLoadState.SetWindow(mMailbox.handle());
    mGrid = grid;
    mProgressBar = progressBar;
    mDatesTree = datesTree;
}

void HistoryCache::DetachWindow()
{
    StopLoading();
    mLoadState.SetWindow(nullptr);
    mGrid = nullptr;
    mProgressBar = nullptr;
    mDatesTree = nullptr;
    mMailbox.DestroyWindow();
}

// The loader only posts to the window's thread, yet the wait answers sent
// messages too, so nothing the loader's store calls wait for can hold it up.
void HistoryCache::StopLoading()
{
    mLoader.Stop(true);
    ++mLoad;
    mAwaiting.clear();
    // Nothing of the stopped load shows later; the nodes it added show now.
    mLoadState.Cancel();
    mShownChats = 0;
    if (mDatesTree)
        mDatesTree->EndBatch();
}

void HistoryCache::BeginLoad(const std::vector<std::wstring>& handles)
{
    StopLoading();
    ChatIdList chatIds = DBGetChatsId(handles);
    mNodeSequence = 0;
    if (mDatesTree)
        mDatesTree->Clear();
    LoadChatList(std::vector<int64_t>(chatIds.begin(), chatIds.end()));
}

void HistoryCache::LoadChatList(std::vector<int64_t> chatIds)
{
    if (!WindowAttached())
        return;
    if (!chatIds.empty()) {
        mLoadShown = true;
        mShownChats = 0;
        mProgressBar->ShowWindow(SW_SHOW);
        // The whole range: more than 65534 chats would wrap a 16-bit one.
        mProgressBar->SetRange32(0, static_cast<int>(chatIds.size()) + 1);
        mProgressBar->SetPos(0);
    }
    std::reverse(chatIds.begin(), chatIds.end());

    // The first chat always loads at once, and so does the one whose count
    // takes the total past the limit.
    int64_t total = 0;
    size_t first = 0;
    while (first < chatIds.size() && total <= kFirstChatsMessages)
        total += DBGetChatMessagesCountById(chatIds[first++]);
    std::vector<int64_t> later(chatIds.begin() + static_cast<std::ptrdiff_t>(first), chatIds.end());
    mAwaiting.insert(later.begin(), later.end());

    for (size_t i = 0; i < first; ++i)
        ShowChatRows(GetChatRows(chatIds[i]), chatIds[i]);
    if (later.empty()) {
        FinishLoading();
        return;
    }
    // The first page shows whole before the window does.
    mLoadState.Flush();
    StartLoader(std::move(later));
}

// The loader fills the cache and leaves the display to the window's thread;
// the stop event reaches it even before it has a message queue.
void HistoryCache::StartLoader(std::vector<int64_t> chatIds)
{
    const uint64_t load = mLoad;
    mLoader.Start([this, load, chatIds = std::move(chatIds)](HANDLE stop) {
        try {
            for (int64_t chatId : chatIds) {
                if (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0)
                    break;
                GetChatRows(chatId);
                mMailbox.PostChatReady(load, chatId);
            }
        } catch (const std::exception& error) {
            LogPrintf("%s", error.what());
        } catch (...) {
            printf("\r\n Exception WINAPI LoadChats Thread ");
            fflush(stdout);
        }
        mMailbox.PostLoadDone(load);
    });
}

// The rows shown are those cached now, so a message recorded since the
// loader read the chat is among them.
void HistoryCache::OnChatReady(uint64_t load, int64_t chatId)
{
    if (load != mLoad)
        return;
    ShowChatRows(CachedRows(chatId), chatId);
}

void HistoryCache::OnLoadDone(uint64_t load)
{
    if (load == mLoad)
        FinishOnWindowThread();
}

std::vector<RowPtr> HistoryCache::GetChatRows(int64_t chatId)
{
    CriticalSectionLock lock(mRowsLock);
    auto cached = mRows.find(chatId);
    if (cached != mRows.end())
        return cached->second;
    HistoryRows stored = DBGetHistoryByChatsId(chatId);
    std::vector<RowPtr> rows;
    rows.reserve(stored.size());
    for (const HistoryRow& row : stored)
        rows.push_back(CreateRow(row));
    return mRows.emplace(chatId, std::move(rows)).first->second;
}

void HistoryCache::ShowChatRows(const std::vector<RowPtr>& rows, int64_t chatId)
{
    mAwaiting.erase(chatId);
    if (!WindowAttached() || rows.empty())
        return;
    {
        CriticalSectionLock lock(mRowsLock);
        mGrid->GetList()->InsertRows(rows);
    }
    ++mShownChats;
    mDatesTree->BeginBatch();
    AddChatNode(chatId);
    // Scrolling, the bar's step, the count and drawing the node cost several
    // times the chat itself under Wine.
    mLoadState.Request();
}

void HistoryCache::ShowLoadState()
{
    if (!WindowAttached() || mShownChats == 0)
        return;
    if (mGrid->GetRowCount() > 0)
        mGrid->ScrollToRow(mGrid->GetRowCount() - 1);
    mDatesTree->EndBatch();
    mProgressBar->SetPos(mShownChats);
    ::SendMessageW(TopLevelWindowOf(*mGrid), UM_UPDATE_STATUS_TEXT, 0, 0);
}

void HistoryCache::AddChatNode(int64_t chatId)
{
    ++mNodeSequence;
    const int64_t date = GetChatDate(chatId);
    const std::wstring caption = GetChatUsers(chatId);
    if (date >= 0 && !caption.empty() && mDatesTree)
        mDatesTree->AddDate(DateRecord{ mNodeSequence, FormatDateTime(date), caption, chatId });
}

void HistoryCache::RemoveMessages(const std::vector<std::pair<int64_t, int64_t>>& pairs)
{
    CriticalSectionLock rowsLock(mRowsLock);
    std::set<int64_t> lostFirstRow;
    for (const auto& [chatId, messageId] : pairs) {
        auto entry = mRows.find(chatId);
        if (entry == mRows.end())
            continue;
        auto& rows = entry->second;
        auto row = std::find_if(rows.begin(), rows.end(), [&](const RowPtr& r) { return r->messageId == messageId; });
        if (row == rows.end())
            continue;
        if ((*row)->GetFlags() & RowFlagFirstOfChat)
            lostFirstRow.insert(chatId);
        rows.erase(row);
    }

    {
        CriticalSectionLock participantsLock(mParticipantsLock);
        CriticalSectionLock datesLock(mDatesLock);
        for (const auto& pair : pairs) {
            const int64_t chatId = pair.first;
            auto entry = mRows.find(chatId);
            if (entry == mRows.end() || !entry->second.empty())
                continue;
            if (mDatesTree) {
                if (HTREEITEM item = mDatesTree->FindDateItem(FormatDateTime(mDates[chatId]), mCaptions[chatId]))
                    mDatesTree->DeleteItemWithEmptyParents(item);
            }
            mRows.erase(chatId);
            mDates.erase(chatId);
            mCaptions.erase(chatId);
        }
    }

    if (!mGrid)
        return;
    for (int64_t chatId : lostFirstRow) {
        auto entry = mRows.find(chatId);
        if (entry == mRows.end() || entry->second.empty())
            continue;
        const RowPtr old = entry->second.front();
        HistoryRow first;
        first.body = old->body;
        first.senderName = old->names().handle;
        first.time = old->time.seconds;
        first.chatId = chatId;
        first.messageId = old->messageId;
        first.skypeId = 0;
        first.kind = old->GetFlags() | RowFlagFirstOfChat;
        first.direction = DirectionBySender;
        RowPtr rebuilt = CreateRow(first);
        MoveChatDate(chatId, old->time.seconds);
        mGrid->GetList()->ReplaceRow(old->messageId, rebuilt);
        entry->second.front() = rebuilt;
    }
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
    if (!mDatesTree || oldDate == date)
        return;
    const std::wstring caption = GetChatUsers(chatId);
    if (HTREEITEM item = mDatesTree->FindDateItem(FormatDateTime(oldDate), caption)) {
        mDatesTree->DeleteItemWithEmptyParents(item);
        mDatesTree->AddDate(DateRecord{ ++mNodeSequence, FormatDateTime(date), caption, chatId });
    }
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
    if (mWindowThread != 0 && !OnWindowThread()) {
        mMailbox.PostLoadDone(mLoad);
        return;
    }
    FinishOnWindowThread();
}

void HistoryCache::FinishOnWindowThread()
{
    if (!WindowAttached())
        return;
    mLoadShown = false;
    mLoadState.Flush();
    mGrid->UpdateScrollBars();
    mProgressBar->ShowWindow(SW_HIDE);
    ::SendMessageW(TopLevelWindowOf(*mGrid), UM_UPDATE_STATUS_TEXT, 0, 0);
    ExpandFirstTreePath(*mDatesTree);
    mDatesTree->Invalidate();
    mDatesTree->UpdateWindow();
    if (mPendingSelection.empty()) {
        mGrid->SelectLastRow();
        return;
    }
    mGrid->SelectMessages(mPendingSelection);
    mGrid->SelectMessage(mPendingSelection.front());
    mPendingSelection.clear();
}

void HistoryCache::Clear()
{
    const bool onWindowThread = mWindowThread == 0 || OnWindowThread();
    const bool stopsShownLoad = onWindowThread && mLoadShown;
    if (onWindowThread)
        StopLoading();
    if (mGrid)
        mGrid->Clear();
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
        // The handle must be in place before LoadCaptions, because BuildParticipantsCaption reads
        // it to leave the user out.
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
    // The lock was free during the store read, so another thread may have added the caption first.
    // In that case emplace keeps the earlier one and both callers return the same text.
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
    // A plain lookup adds no entry for an unknown chat; an empty entry would make AddMessage and
    // GetChatRows take the chat as cached.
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
    // For the user plus Ann and Bob the text is "(Ann,Bob," and its last comma becomes the
    // bracket, giving "(Ann,Bob)". With the user alone it is still "(" and becomes "()".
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
        // The lock is taken anew for each chat, after its names are looked up, so other threads
        // get their turn during a long list.
        mCaptions.emplace(chat.first, caption);
    }
}

SharedHistoryCache MakeHistoryCache(SkypeInfo* contacts)
{
    auto cache = std::make_shared<HistoryCache>(contacts);
    return SharedHistoryCache{cache, cache.get()};
}
