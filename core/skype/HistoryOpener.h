// Opening the history window: fills a parameter record for the contacts
// asked for, from the store's paths and what the handler shares with the
// window, and hands the window's thread a copy of its own.
#pragma once

#include "skype/HistoryBrowserMakers.h"
#include "skype/HistoryThreadParams.h"
#include "skype/HistoryWindowControl.h"

#include <memory>
#include <string>
#include <vector>

class HistoryOpener {
public:
    // Without a window maker, or when it makes none, no window opens.
    HistoryOpener(SkypeInfo* contacts, IHistoryCache* cache, AllowHistoryList* allowList,
                  const HistoryWindowMaker& makeWindow);
    // The window's thread ends before the objects it uses can go.
    ~HistoryOpener() { Close(); }
    HistoryOpener(const HistoryOpener&) = delete;
    HistoryOpener& operator=(const HistoryOpener&) = delete;

    // names: the contacts' handles; empty for all contacts.
    void Open(std::vector<std::wstring> names, const std::wstring& ownHandle);
    // Closes the window, or its import question, and waits for its thread.
    void Close();
    // The contact directory changed: an open window reloads its contacts tree.
    void ReloadUserList();
    // The record of the last opening.
    const HistoryThreadParams& params() const { return mParams; }
    // Null when there is no window.
    HistoryWindowControl* window() { return mWindow.get(); }

private:
    SkypeInfo* mContacts;
    IHistoryCache* mCache;
    AllowHistoryList* mAllowList;
    HistoryThreadParams mParams;
    std::unique_ptr<HistoryWindowControl> mWindow;
};
