#include "history/LoadMailbox.h"

LoadMailbox::LoadMailbox(ChatReady chatReady, LoadDone loadDone)
    : mChatReady(std::move(chatReady)), mLoadDone(std::move(loadDone))
{
}

LoadMailbox::~LoadMailbox()
{
    if (IsWindow())
        DestroyWindow();
}

bool LoadMailbox::Open()
{
    if (IsWindow())
        return true;
    mHandle = Create(HWND_MESSAGE, nullptr, L"", 0);
    return mHandle != nullptr;
}

bool LoadMailbox::PostChatReady(uint64_t load, int64_t chatId)
{
    return ::PostMessageW(mHandle, kChatReady, static_cast<WPARAM>(load), static_cast<LPARAM>(chatId)) != FALSE;
}

bool LoadMailbox::PostLoadDone(uint64_t load, bool byLoader)
{
    return ::PostMessageW(mHandle, kLoadDone, static_cast<WPARAM>(load), byLoader ? 1 : 0) != FALSE;
}

LRESULT LoadMailbox::OnChatReady(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    mChatReady(static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam));
    return 0;
}

LRESULT LoadMailbox::OnLoadDone(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    mLoadDone(static_cast<uint64_t>(wParam), lParam != 0);
    return 0;
}
