/*
 * Turns calls from the loader's thread into posted window messages, whose handlers unpack the
 * numbers and run the callbacks given at construction on the thread that called Open. Open has to
 * succeed before the first post, since both posts go to the handle it stores.
 */
#include "grid/LoadMailbox.h"

LoadMailbox::LoadMailbox(ChatReady chatReady, LoadDone loadDone, Tick tick)
    : mChatReady(std::move(chatReady)), mLoadDone(std::move(loadDone)), mTick(std::move(tick))
{
}

LoadMailbox::~LoadMailbox()
{
    // Windows lets only the thread that created a window destroy it, so the mailbox must end on
    // that thread.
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

bool LoadMailbox::PostLoadDone(uint64_t load)
{
    return ::PostMessageW(mHandle, kLoadDone, static_cast<WPARAM>(load), 0) != FALSE;
}

LRESULT LoadMailbox::OnChatReady(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    mChatReady(static_cast<uint64_t>(wParam), static_cast<int64_t>(lParam));
    return 0;
}

LRESULT LoadMailbox::OnLoadDone(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    mLoadDone(static_cast<uint64_t>(wParam));
    return 0;
}

LRESULT LoadMailbox::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    mTick(static_cast<UINT_PTR>(wParam));
    return 0;
}
