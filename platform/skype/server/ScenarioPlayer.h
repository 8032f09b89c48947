// Sets the simulated client up from a scenario and plays its timeline on a
// thread of its own, timed from the first attachment (so that a demonstration
// run misses none of it) or from the load. The events themselves still reach each Skype object
// through its own thread's message loop.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ScenarioParser.h"

namespace SkypeServer {

class ScenarioPlayer {
public:
    static ScenarioPlayer& Instance();
    // Loads the file that CONVOLOG_SKYPE_SCENARIO names, once per process;
    // a malformed file is reported on standard error and the client stays
    // as it was.
    static void StartFromEnvironmentOnce();


    bool Load(const std::wstring& path, std::wstring& error);
    void Cancel();

private:
    ScenarioPlayer() = default;

    void Play(std::vector<ScenarioStep> timeline, bool fromAttachment);
    bool WaitUntil(std::chrono::steady_clock::time_point moment);

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_cancelled = false;
    std::thread m_thread;
};

// Carries out one step of a scenario against the client.
void ApplyScenarioStep(const ScenarioStep& step);

}  // namespace SkypeServer
