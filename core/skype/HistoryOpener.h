// Opening the history window: fills a parameter record for the contacts
// asked for, from the store's paths and what the handler shares with the
// window, and hands the window's thread a copy of its own.
#pragma once

#include "skype/HistoryThreadParams.h"
#include "skype/HistoryWindowControl.h"

#include <memory>
#include <string>
#include <vector>

class HistoryOpener {
public:
    HistoryOpener(SkypeInfo* contacts, HistoryCache* cache, AllowHistoryList* allowList);
    // The window's thread ends before the objects it uses can go.
    ~HistoryOpener() { mWindow->Close(); }
    HistoryOpener(const HistoryOpener&) = delete;
    HistoryOpener& operator=(const HistoryOpener&) = delete;

    // names: the contacts' handles; empty for all contacts.
    void Open(std::vector<std::wstring> names, const std::wstring& ownHandle);
    // The record of the last opening.
    const HistoryThreadParams& params() const { return mParams; }
    HistoryWindowControl& window() { return *mWindow; }

private:
    SkypeInfo* mContacts;
    HistoryCache* mCache;
    AllowHistoryList* mAllowList;
    HistoryThreadParams mParams;
    std::unique_ptr<HistoryWindowControl> mWindow;
};
