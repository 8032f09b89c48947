/*
 * Checks the scenario language in two stages. ScenarioParser turns text into steps without
 * touching a client: set-up steps first, then timed ones by their time, or an error and no steps.
 * SkypeDriver_LoadScenario takes a file, sets the client up and plays the timeline while the test
 * watches the client from outside; the tests that load a file reset the driver at their end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ScenarioParser.h"
#include "SkypeFixture.h"

using SkypeServer::ScenarioParser;
using SkypeServer::ScenarioStep;

namespace {

// A scenario file in the temporary folder, removed at the end.
struct TempScenario {
    explicit TempScenario(const char* text)
    {
        wchar_t folder[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, folder);
        path = std::wstring(folder) + L"convolog-" + std::to_wstring(GetCurrentProcessId()) + L".scenario";
        // Binary mode keeps the line ends as written, and the unnamed stream closes with this
        // statement, so the file is complete before it is loaded.
        std::ofstream(path.c_str(), std::ios::binary) << text;
    }
    ~TempScenario() { DeleteFileW(path.c_str()); }
    std::wstring path;
};

}  // namespace

TEST(ScenarioParserTest, RefusesMalformedLinesNamingTheLine)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"user a | A | A\nmesage x | 1 | a | hi", L"line 2: unknown keyword 'mesage'"},
        {L"# comment\n\nuser a | A\n", L"line 3: 'user' takes handle | full name | display name (3 fields"},
        {L"user a | A | A\nstored c | x | 2024-01-01 10:00:00 | a | hi", L"line 2: field 2 of 'stored' must be a whole number: 'x'"},
        {L"user a | A | A\nstored c | 1 | 2024-13-01 10:00:00 | a | hi", L"line 2: field 3 of 'stored' must be a date"},
        {L"user a | A | A\nmessage c | 1 | a | hi", L"line 2: 'message' is a live event"},
        {L"user a | A | A\nat 10 contact b | B | B", L"line 2: 'contact' sets the client up and cannot be timed"},
        {L"user a | A | A\nat soon stop", L"line 2: 'at' must be followed by a time in milliseconds"},
        {L"user a | A | A\nattach maybe", L"line 2: field 1 of 'attach' must be accept, refuse or ask"},
        {L"user a | A | A\nclock later", L"line 2: field 1 of 'clock' must be attach or start"},
        {L"user a | A | A\nat 5 message c | 1 | a | hi | 2 x", L"line 2: field 5 of 'message' must be one or more whole numbers"},
        {L"contact b | B | B", L"the scenario names no signed-in user"},
    };
    for (const Case& c : cases) {
        std::vector<ScenarioStep> steps;
        std::wstring error;
        EXPECT_FALSE(ScenarioParser::Parse(c.text, steps, error)) << c.text;
        // Position 0 means the error must begin with the expected text; what follows is left open,
        // so entries may stop mid-sentence.
        EXPECT_EQ(0u, error.find(c.expected)) << "got: " << static_cast<const char*>(_bstr_t(error.c_str()));
        EXPECT_TRUE(steps.empty());
    }
}

TEST(ScenarioParserTest, KeepsSetUpFirstAndOrdersTheTimeline)
{
    std::vector<ScenarioStep> steps;
    std::wstring error;
    // The steps come back as user, chat, online at 100, stop at 900, although stop is written
    // first. The bar after A yields an empty third field, while the comma after b yields no list
    // entry.
    ASSERT_TRUE(ScenarioParser::Parse(L"at 900 stop\nuser a | A |\nat 100 online a | 2\nchat c | a, b ,", steps, error))
        << static_cast<const char*>(_bstr_t(error.c_str()));
    ASSERT_EQ(4u, steps.size());
    EXPECT_EQ(L"user", steps[0].keyword);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"A", L""}), steps[0].fields);
    EXPECT_EQ(L"chat", steps[1].keyword);
    EXPECT_EQ((std::vector<std::wstring>{L"a", L"b"}), ScenarioParser::SplitList(steps[1].fields[1]));
    EXPECT_EQ(100, steps[2].atMs);
    EXPECT_EQ(900, steps[3].atMs);
}

TEST_F(SkypeTest, SampleScenarioSetsUpTheClientAndPlaysItsTimeline)
{
    wchar_t error[512] = L"";
    ASSERT_TRUE(SkypeDriver_LoadScenario(L"Z:" SAMPLE_SCENARIO, error, 512)) << static_cast<const char*>(_bstr_t(error));
    EXPECT_TRUE(SkypeDriver_IsRunning());
    {
        // The block ends the life of these interface pointers before the reset and before TearDown
        // counts live objects.
        ISkypePtr skype = CreateSkype();
        skype->Attach(8, false);
        EXPECT_EQ(std::wstring(L"anna.berg"), static_cast<const wchar_t*>(skype->GetCurrentUserHandle()));
        EXPECT_EQ(3, skype->GetFriends()->GetCount());
        IChatPtr chat = skype->GetChats()->GetItem(1);
        EXPECT_EQ(3, chat->GetMessages()->GetCount());
    }
    EXPECT_FALSE(SkypeDriver_LoadScenario(L"Z:\\no\\such.scenario", error, 512));
    EXPECT_NE(nullptr, wcsstr(error, L"cannot read"));
    SkypeDriver_Reset();
}

TEST_F(SkypeTest, OfflineScenarioTimedFromItsLoadStartsTheClientWithoutAnyAttachment)
{
    // No Skype object is created here, so the clock must run from the load: the client starts
    // after 200 ms and stops after 400.
    TempScenario scenario("user a | A | A\noffline\nclock start\nat 200 start\nat 400 stop\n");
    wchar_t error[512] = L"";
    ASSERT_TRUE(SkypeDriver_LoadScenario(scenario.path.c_str(), error, 512)) << static_cast<const char*>(_bstr_t(error));
    EXPECT_FALSE(SkypeDriver_IsRunning());
    auto waitFor = [](BOOL running) {
        for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(10))
            if (SkypeDriver_IsRunning() == running)
                return true;
        return false;
    };
    // Running has to be awaited first: the client is stopped to begin with, so waiting for FALSE
    // would succeed at once.
    EXPECT_TRUE(waitFor(TRUE));
    EXPECT_TRUE(waitFor(FALSE));
    SkypeDriver_Reset();
}
