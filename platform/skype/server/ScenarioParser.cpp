/*
 * Turns the text of a scenario into checked steps in the order they are to be played. For each
 * line ReadStep splits off the time, the keyword and the fields, the keyword picks a row of
 * kGrammar, and CheckStep holds the fields against that row. The helpers answer with a reason,
 * empty when all is well, and the first reason ends the parse with its line number.
 */
#include "ScenarioParser.h"

#include <algorithm>
#include <cwctype>
#include <sstream>

namespace SkypeServer {

namespace {

// Field kinds: w a word (no blanks, not empty), t any text, n a whole number,
// d a date "YYYY-MM-DD HH:MM:SS", l a list of words, s a list of numbers,
// p an attach policy, c a clock start; "?" marks optional trailing fields.
struct Grammar {
    const wchar_t* keyword;
    const wchar_t* fields;
    // True for live events, which need a leading 'at'; false for setup lines, which refuse one.
    bool timed;
    // Quoted in the error message when the number of fields is wrong.
    const wchar_t* meaning;
};

const Grammar kGrammar[] = {
    {L"user", L"w|t|t", false, L"handle | full name | display name"},
    {L"contact", L"w|t|t", false, L"handle | full name | display name"},
    {L"group", L"n|t|l", false, L"type | display name | handles"},
    {L"chat", L"w|l", false, L"chat name | member handles"},
    {L"stored", L"w|n|d|w|t", false, L"chat name | message id | date and time | sender handle | body"},
    {L"autoloadpm", L"n", false, L"value of AutoLoadPM in config.xml"},
    {L"attach", L"p", false, L"accept, refuse or ask"},
    {L"offline", L"", false, L"no fields"},
    {L"clock", L"c", false, L"attach or start"},
    {L"message", L"w|n|w|t|s?", true, L"chat name | message id | sender handle | body | statuses"},
    {L"status", L"w|n|s", true, L"chat name | message id | statuses"},
    {L"call", L"n|w|t|n|n|n|n?", true,
     L"call id | partner handle | partner display name | type | status | duration | conference id"},
    {L"members", L"w|l", true, L"chat name | member handles"},
    {L"online", L"w|n", true, L"handle | online status"},
    {L"authorize", L"w|t|t", true, L"handle | full name | display name"},
    {L"filetransfer", L"n", true, L"file transfer status"},
    {L"event", L"n", true, L"dispatch id of an event Convolog does not handle"},
    {L"stop", L"", true, L"no fields"},
    {L"start", L"", true, L"no fields"},
};

std::wstring Trim(const std::wstring& text)
{
    size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos)
        return L"";
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// Allows an optional minus and at most nine digits, so an accepted number fits a 32-bit long.
// "-999999999" passes, while "1234567890" and a lone "-" do not.
bool IsNumber(const std::wstring& text)
{
    size_t start = (!text.empty() && text[0] == L'-') ? 1 : 0;
    return text.size() > start && text.size() < 10 + start &&
           std::all_of(text.begin() + start, text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool IsWord(const std::wstring& text)
{
    return !text.empty() && std::none_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(c); });
}

bool IsDate(const std::wstring& text)
{
    int year, month, day, hour, minute, second;
    wchar_t end;
    // The seventh conversion is there to catch trailing text. "2020-01-02 03:04:05" fills six
    // values and passes, but with an "x" behind it seven are filled and the date is refused.
    return swscanf(text.c_str(), L"%4d-%2d-%2d %2d:%2d:%2d%lc", &year, &month, &day, &hour, &minute, &second, &end) == 6 &&
           month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour < 24 && minute < 60 && second < 60;
}

// The reason a field does not fit its kind, or empty when it does.
std::wstring CheckField(wchar_t kind, const std::wstring& field)
{
    switch (kind) {
    case L'w':
        return IsWord(field) ? L"" : L"must be one word without blanks";
    case L'n':
        return IsNumber(field) ? L"" : L"must be a whole number";
    case L'd':
        return IsDate(field) ? L"" : L"must be a date and time written YYYY-MM-DD HH:MM:SS";
    case L'l':
        // SplitList drops blank items, so a field such as ", ," counts as an empty list.
        return ScenarioParser::SplitList(field).empty() ? L"must list at least one handle, separated by commas" : L"";
    case L's': {
        std::vector<std::wstring> numbers = ScenarioParser::SplitList(field, L' ');
        bool valid = !numbers.empty() && std::all_of(numbers.begin(), numbers.end(), IsNumber);
        return valid ? L"" : L"must be one or more whole numbers separated by blanks";
    }
    case L'p':
        return (field == L"accept" || field == L"refuse" || field == L"ask") ? L"" : L"must be accept, refuse or ask";
    case L'c':
        return (field == L"attach" || field == L"start") ? L"" : L"must be attach or start";
    // Kind t ends up here: any text is accepted, the empty one included.
    default:
        return L"";
    }
}

std::wstring CheckStep(const Grammar& grammar, const ScenarioStep& step)
{
    std::vector<std::wstring> kinds = ScenarioParser::SplitList(grammar.fields, L'|');
    // Counts the kinds without "?". For 'message' that is four of five, so four or five fields are
    // accepted. This works only while optional kinds stand last, since fields are matched by
    // position.
    size_t required = std::count_if(kinds.begin(), kinds.end(), [](const std::wstring& k) { return k.back() != L'?'; });
    if (step.fields.size() < required || step.fields.size() > kinds.size())
        return L"'" + step.keyword + L"' takes " + grammar.meaning + L" (" + std::to_wstring(required) +
               (required == kinds.size() ? L"" : L" to " + std::to_wstring(kinds.size())) + L" fields separated by '|'), found " +
               std::to_wstring(step.fields.size());
    for (size_t i = 0; i < step.fields.size(); ++i) {
        // Only the first letter chooses the check, so an optional field has to fit its kind once
        // it is written.
        std::wstring problem = CheckField(kinds[i][0], step.fields[i]);
        if (!problem.empty())
            return L"field " + std::to_wstring(i + 1) + L" of '" + step.keyword + L"' " + problem + L": '" +
                   step.fields[i] + L"'";
    }
    // A negative atMs means the line had no 'at', because ReadStep accepts no negative time.
    if (step.atMs < 0 && grammar.timed)
        return L"'" + step.keyword + L"' is a live event: start the line with 'at <milliseconds>'";
    if (step.atMs >= 0 && !grammar.timed)
        return L"'" + step.keyword + L"' sets the client up and cannot be timed";
    return L"";
}

// Reads "[at <ms>] keyword rest" into the step; the reason when it cannot.
std::wstring ReadStep(const std::wstring& line, ScenarioStep& step)
{
    std::wistringstream stream(line);
    stream >> step.keyword;
    if (step.keyword == L"at") {
        std::wstring time;
        stream >> time;
        // IsNumber lets a minus through, so it is refused separately. Its limit of nine digits
        // also keeps std::stol from overflowing.
        if (!IsNumber(time) || time[0] == L'-')
            return L"'at' must be followed by a time in milliseconds: '" + time + L"'";
        step.atMs = std::stol(time);
        stream >> step.keyword;
        if (step.keyword.empty())
            return L"'at " + time + L"' names no event";
    }
    std::wstring rest;
    std::getline(stream, rest);
    rest = Trim(rest);
    if (!rest.empty()) {
        std::wstring field;
        std::wistringstream fields(rest);
        // Each '|' separates fields and there is no way to escape one, so a message body cannot
        // contain it. Empty fields in the middle are kept, as the checks go by position.
        while (std::getline(fields, field, L'|'))
            step.fields.push_back(Trim(field));
        // std::getline yields nothing after a final separator, so the empty last field is added by
        // hand: "a|b|" gives "a", "b" and an empty field.
        if (rest.back() == L'|')
            step.fields.push_back(L"");
    }
    return L"";
}

}  // namespace

// Items are trimmed and blank ones dropped, so "a, ,b" gives two items. The result therefore says
// nothing about positions in the text, unlike the fields read by ReadStep.
std::vector<std::wstring> ScenarioParser::SplitList(const std::wstring& field, wchar_t separator)
{
    std::vector<std::wstring> items;
    std::wistringstream stream(field);
    for (std::wstring item; std::getline(stream, item, separator);)
        if (!Trim(item).empty())
            items.push_back(Trim(item));
    return items;
}

// On failure steps is left empty and error holds the reason; on success error is not touched.
bool ScenarioParser::Parse(const std::wstring& text, std::vector<ScenarioStep>& steps, std::wstring& error)
{
    steps.clear();
    std::wistringstream stream(text);
    std::wstring line;
    bool hasUser = false;
    // Blank lines and comment lines are counted too, so the number in an error matches the line in
    // the text.
    for (int number = 1; std::getline(stream, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == L'#')
            continue;
        ScenarioStep step;
        step.line = number;
        std::wstring problem = ReadStep(line, step);
        auto grammar = std::find_if(std::begin(kGrammar), std::end(kGrammar),
                                    [&](const Grammar& g) { return step.keyword == g.keyword; });
        if (problem.empty() && grammar == std::end(kGrammar))
            problem = L"unknown keyword '" + step.keyword + L"'";
        // The iterator is used only while there is no problem, which rules out the end of the
        // table.
        if (problem.empty())
            problem = CheckStep(*grammar, step);
        if (!problem.empty()) {
            error = L"line " + std::to_wstring(number) + L": " + problem;
            steps.clear();
            return false;
        }
        hasUser = hasUser || step.keyword == L"user";
        steps.push_back(step);
    }
    if (!hasUser) {
        error = L"the scenario names no signed-in user (a 'user' line)";
        steps.clear();
        return false;
    }
    // Setup steps have a negative time and so come before all live events, wherever they stand in
    // the text. The stable sort keeps the written order among equal times: 'at 500', 'contact',
    // 'at 200' are played as contact, 200, 500.
    std::stable_sort(steps.begin(), steps.end(), [](const ScenarioStep& a, const ScenarioStep& b) {
        return a.atMs < b.atMs;
    });
    return true;
}

}  // namespace SkypeServer
