/*
 * Builds what a history window needs in order of dependency, and takes it down again with the
 * window first and the store and client last. A derived test adds its chats through StoreHistory
 * and then calls Create, which needs SetUp to have run because the window is given plain pointers
 * to the contacts and the cache.
 */
#include "HistoryOnStore.h"

#include "storebinding/StoreBinding.h"

#include "Screenshot.h"
#include "SettingsFolder.h"
#include "SkypeDriver.h"
#include "TestHistory.h"
#include "WindowWaits.h"

extern WTL::CAppModule _Module;

void HistoryOnStore::SetUp()
{
    // Settings left by an earlier test would otherwise carry over into this one.
    DeleteFileW(TestSettingsPath().c_str());
    StartSimulatedClient();
    SkypeDriver_AddContact(L"alice", L"Alice Liddell", L"Alice");
    SkypeDriver_AddContact(L"bob", L"Bob Builder", L"Bob");
    LoadStoreAt(mFolder.file(L"history.db"));
    StoreHistory();
    mSkype = AttachSimulatedSkype();
    mContacts = std::make_unique<SkypeInfo>(mSkype);
    mCache = std::make_unique<HistoryCache>(mContacts.get());
    _Module.AddMessageLoop(&mLoop);
}

void HistoryOnStore::TearDown()
{
    if (HasFailure() && mWindow && mWindow->IsWindow()) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(test->test_suite_name()) + "." + test->name();
        SaveWindowScreenshot(*mWindow, ScreenshotPath(std::wstring(name.begin(), name.end())));
    }
    if (mWindow && mWindow->IsWindow())
        mWindow->DestroyWindow();
    mWindow.reset();
    // Runs what is still queued for this thread while the cache and the contacts exist.
    PumpWaitingMessages();
    _Module.RemoveMessageLoop();
    mCache.reset();
    mContacts.reset();
    mSkype = nullptr;
    UnLoadConvologStore();
    StopSimulatedClient();
    DeleteFileW(TestSettingsPath().c_str());
}

CHistoryWindow& HistoryOnStore::Create(const std::vector<std::wstring>& contacts)
{
    mWindow = std::make_unique<CHistoryWindow>();
    // Contacts, cache, own handle and names are all set before CreateEx makes the window.
    mWindow->SetContacts(mContacts.get(), nullptr);
    mWindow->SetHistoryCache(mCache.get());
    mWindow->SetOwnHandle(L"me");
    for (const std::wstring& contact : contacts)
        mWindow->AddNameToShow(contact);
    EXPECT_NE(nullptr, mWindow->CreateEx());
    mWindow->InitHistoryWindow();
    mWindow->ShowWindow(SW_SHOWNORMAL);
    return *mWindow;
}

void HistoryOnStore::KeepScreenshot(const std::wstring& name)
{
    // RDW_UPDATENOW has the window and its children painted before the call returns, so the
    // picture shows the present state.
    RedrawWindow(*mWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpWaitingMessages();
    SaveWindowScreenshot(*mWindow, ScreenshotPath(name));
}
