/*
 * Stops a thread at a chosen call of a named operation until another thread lets it go on. Pass
 * counts down and waits, and WaitUntilHeld tells the test that the wait has begun.
 */
#include "OperationHold.h"

namespace SkypeServer {

OperationHold& OperationHold::Instance()
{
    static OperationHold hold;
    return hold;
}

void OperationHold::Arm(const std::wstring& operation, long passes)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_operation = operation;
        m_passes = passes;
        m_held = false;
        m_armed = true;
        ++m_generation;
    }
    m_changed.notify_all();
}

void OperationHold::Release()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_armed = false;
        m_held = false;
        ++m_generation;
    }
    m_changed.notify_all();
}

bool OperationHold::WaitUntilHeld(DWORD timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_held; });
}

void OperationHold::Pass(const wchar_t* operation)
{
    // Unarmed, every operation goes on without taking the lock.
    if (!m_armed)
        return;
    std::unique_lock<std::mutex> lock(m_lock);
    // Checked again under the lock, as Release or another Arm may have come in between.
    if (!m_armed || m_operation != operation)
        return;
    if (m_passes > 0) {
        --m_passes;
        return;
    }
    // Waiting for a new number, not for a flag, means a Release followed at once by an Arm still
    // frees this thread.
    const unsigned generation = m_generation;
    m_held = true;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_generation != generation; });
}

}  // namespace SkypeServer
