#include "history/HistoryLoader.h"

#include "history/LoadMailbox.h"
#include "util/Logging.h"

#include <cstdio>
#include <exception>

HistoryLoader::HistoryLoader(ReadChat readChat, ChatReady chatReady, LoadDone loadDone)
    : mReadChat(std::move(readChat)),
      mMailbox(std::make_unique<LoadMailbox>(
          [this, chatReady = std::move(chatReady)](uint64_t load, int64_t chatId) {
              if (load == mLoad)
                  chatReady(chatId);
          },
          [this, loadDone = std::move(loadDone)](uint64_t load, bool byLoader) {
              if (load != mLoad || (!byLoader && mRunning))
                  return;
              mRunning = false;
              loadDone();
          }))
{
}

HistoryLoader::~HistoryLoader()
{
    Stop();
}

void HistoryLoader::Open()
{
    mWindowThread = GetCurrentThreadId();
    mMailbox->Open();
}

void HistoryLoader::Close()
{
    Stop();
    mMailbox->DestroyWindow();
}

// The loader only posts to the window's thread, yet the wait answers sent
// messages too, so nothing the loader's store calls wait for can hold it up.
void HistoryLoader::Stop()
{
    mThread.Stop(true);
    ++mLoad;
    mAwaiting.clear();
    mRunning = false;
}

// The loader fills the cache and leaves the display to the window's thread;
// the stop event reaches it even before it has a message queue.
void HistoryLoader::Start(std::vector<int64_t> chatIds)
{
    mAwaiting.insert(chatIds.begin(), chatIds.end());
    mRunning = true;
    const uint64_t load = mLoad;
    mThread.Start([this, load, chatIds = std::move(chatIds)](HANDLE stop) {
        try {
            for (int64_t chatId : chatIds) {
                if (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0)
                    break;
                mReadChat(chatId);
                mMailbox->PostChatReady(load, chatId);
            }
        } catch (const std::exception& error) {
            LogPrintf("%s", error.what());
        } catch (...) {
            printf("\r\n Exception WINAPI LoadChats Thread ");
            fflush(stdout);
        }
        mMailbox->PostLoadDone(load, true);
    });
}

void HistoryLoader::PostLoadDone()
{
    mMailbox->PostLoadDone(mLoad, false);
}
