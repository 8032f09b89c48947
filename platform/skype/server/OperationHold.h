// Holds a thread inside one operation of the stand-in until the test lets it
// go, so that a test can act while a reader (the import) is between two calls.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

namespace SkypeServer {

class OperationHold {
public:
    static OperationHold& Instance();

    // The call of operation after the next `passes` calls waits until Release
    // or the next Arm; a call held now goes on.
    void Arm(const std::wstring& operation, long passes);
    // Lets a held call go on and disarms the hold.
    void Release();
    // True once a call is held; false when none is within the time.
    bool WaitUntilHeld(DWORD timeoutMs);
    // Every operation passes here first.
    void Pass(const wchar_t* operation);

private:
    OperationHold() = default;

    std::atomic<bool> m_armed{false};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::wstring m_operation;
    long m_passes = 0;
    bool m_held = false;
    // Changed by every Arm and Release: a held call waits for the change.
    unsigned m_generation = 0;
};

}  // namespace SkypeServer
