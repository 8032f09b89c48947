// Deleting messages and whole chats from the history, each found by the ids
// its caller fixed before it asked the user: from the store in one
// transaction, from the grid and the dates tree through the window's view
// (the grid takes a removed row's message out of every bookmark), and from
// the history cache. Whatever the loader or the recorder changed meanwhile,
// exactly those go, and a chat that gained a message since stays whole. The
// view is told after the store lock is left.
#pragma once

#include "common/HistoryPeriod.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class HistoryCache;
class IHistoryView;

class HistoryDeletion {
public:
    // A chat as the question found it: how many messages it held then.
    struct AskedChat {
        int64_t chatId;
        int64_t messageCount;
    };

    // Without a cache only the store and the window lose them.
    HistoryDeletion(IHistoryView& view, HistoryCache* cache) : mView(view), mCache(cache) {}

    // {chat id, message id} pairs. The cache drops them first (a chat that
    // loses its first message gets a new start row and date), then the store
    // deletes each message and the grid takes out its row, whether or not
    // the store held it.
    void DeleteMessages(const std::vector<std::pair<int64_t, int64_t>>& messages);

    // The chats as the store holds them now, before the user is asked about them.
    static std::vector<AskedChat> AsTheyStand(const std::vector<int64_t>& chatIds);
    // What "Clear history" asks about: every chat of these contacts that the
    // period holds, from the store, whether or not a load has shown it yet.
    std::vector<AskedChat> ChatsToClear(const std::vector<std::wstring>& contacts, const HistoryPeriod& period);
    // Each chat the store deletes leaves the grid, the dates tree and the
    // cache; a chat the store keeps stays everywhere, and so does one that
    // holds other messages than when it was asked about (one was recorded
    // since). The ids of the deleted chats, in the given order; none with the
    // store not loaded.
    std::vector<int64_t> DeleteChats(const std::vector<AskedChat>& chats);

private:
    IHistoryView& mView;
    HistoryCache* mCache;
};
