// A history window's world for window tests: the simulated client with the
// contacts alice and bob, the store on a database of the test's own, the
// contact directory, the history cache and this thread's message loop. The
// window a test makes goes first, with a picture of it when the test failed.
#pragma once

#include "window/CHistoryWindow.h"

#include "history/HistoryCache.h"
#include "skype/SkypeInfo.h"

#include "SimulatedSkype.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class HistoryOnStore : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The chats the store holds before the cache reads their dates and captions.
    virtual void StoreHistory() {}

    // Shown with the synchronous part of its first load; the loader's posts wait.
    CHistoryWindow& Create(const std::wstring& contact) { return Create(std::vector<std::wstring>{ contact }); }
    CHistoryWindow& Create(const std::vector<std::wstring>& contacts);
    // The window's picture, drawn afresh, kept under name: what the user sees.
    void KeepScreenshot(const std::wstring& name);

    TempFolder mFolder;
    ISkypePtr mSkype;
    std::unique_ptr<SkypeInfo> mContacts;
    std::unique_ptr<HistoryCache> mCache;
    WTL::CMessageLoop mLoop;
    std::unique_ptr<CHistoryWindow> mWindow;
};
