// Reads a scenario: a small line-based text that sets up the simulated client
// and a timeline of live events. Each line is a keyword and fields separated
// by "|"; a timeline line starts with "at <milliseconds>"; "#" starts a
// comment line. A malformed file is refused with the number of its line.
// "offline" keeps the client stopped at the start (a timed "start" starts
// it); "clock start" times the timeline from the load instead of from the
// first attachment, for a program that starts before Skype does.
#pragma once

#include <string>
#include <vector>

namespace SkypeServer {

struct ScenarioStep {
    int line = 0;
    // Milliseconds after the clock's start; -1 for a set-up line.
    long atMs = -1;
    std::wstring keyword;
    std::vector<std::wstring> fields;
};

class ScenarioParser {
public:
    // The steps in file order (timeline steps sorted by time, stably); false
    // with the reason in error.
    static bool Parse(const std::wstring& text, std::vector<ScenarioStep>& steps, std::wstring& error);

    // Splits a list field "a, b, c" into its trimmed, non-empty items.
    static std::vector<std::wstring> SplitList(const std::wstring& field, wchar_t separator = L',');
};

}  // namespace SkypeServer
