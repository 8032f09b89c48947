#include "ScenarioPlayer.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "SimulatedClient.h"

namespace SkypeServer {

namespace {

bool ReadUtf8File(const std::wstring& path, std::wstring& text)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file)
        return false;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::string content = bytes.str();
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        content.erase(0, 3);
    int size = MultiByteToWideChar(CP_UTF8, 0, content.data(), static_cast<int>(content.size()), nullptr, 0);
    text.assign(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, content.data(), static_cast<int>(content.size()), text.data(), size);
    return true;
}

// A program that lets go of COM while the timeline plays would unload the
// library and wait for the player's thread under the loader lock: once a
// scenario plays, the library stays until the process ends.
void KeepLibraryLoaded()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&KeepLibraryLoaded), &module);
}

}  // namespace

// Never destroyed: at the process's end its thread is gone already, and
// waiting for it then would never end. Tests stop it through Cancel.
ScenarioPlayer& ScenarioPlayer::Instance()
{
    static ScenarioPlayer* player = new ScenarioPlayer;
    return *player;
}

void ScenarioPlayer::StartFromEnvironmentOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        wchar_t path[MAX_PATH] = L"";
        if (!GetEnvironmentVariableW(L"CONVOLOG_SKYPE_SCENARIO", path, MAX_PATH))
            return;
        std::wstring error;
        if (!Instance().Load(path, error))
            fwprintf(stderr, L"Skype scenario %ls: %ls\n", path, error.c_str());
    });
}

bool ScenarioPlayer::Load(const std::wstring& path, std::wstring& error)
{
    std::wstring text;
    if (!ReadUtf8File(path, text)) {
        error = L"cannot read " + path;
        return false;
    }
    std::vector<ScenarioStep> steps;
    if (!ScenarioParser::Parse(text, steps, error)) {
        error = path + L" " + error;
        return false;
    }
    Cancel();
    SimulatedClient& client = SimulatedClient::Instance();
    client.Stop();
    client.Reset();
    std::vector<ScenarioStep> timeline;
    bool running = true;
    bool fromAttachment = true;
    for (const ScenarioStep& step : steps) {
        if (step.atMs >= 0)
            timeline.push_back(step);
        else if (step.keyword == L"offline")
            running = false;
        else if (step.keyword == L"clock")
            fromAttachment = step.fields[0] == L"attach";
        else
            ApplyScenarioStep(step);
    }
    if (running)
        client.Start();
    std::lock_guard<std::mutex> lock(m_lock);
    m_cancelled = false;
    KeepLibraryLoaded();
    m_thread = std::thread(&ScenarioPlayer::Play, this, std::move(timeline), fromAttachment);
    return true;
}

void ScenarioPlayer::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_cancelled = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// False when cancelled before the moment came.
bool ScenarioPlayer::WaitUntil(std::chrono::steady_clock::time_point moment)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return !m_wake.wait_until(lock, moment, [this] { return m_cancelled; });
}

void ScenarioPlayer::Play(std::vector<ScenarioStep> timeline, bool fromAttachment)
{
    using Clock = std::chrono::steady_clock;
    // Polls for the first attachment: the client learns of it only as status.
    while (fromAttachment && !SimulatedClient::Instance().AnySessionAttached())
        if (!WaitUntil(Clock::now() + std::chrono::milliseconds(50)))
            return;
    Clock::time_point start = Clock::now();
    for (const ScenarioStep& step : timeline) {
        if (!WaitUntil(start + std::chrono::milliseconds(step.atMs)))
            return;
        ApplyScenarioStep(step);
    }
}

}  // namespace SkypeServer
