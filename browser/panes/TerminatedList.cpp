/*
 * Splitting undoes joining as long as no piece contains the mark; empty pieces survive, so "a!!"
 * gives two pieces, "a" and an empty one.
 */
#include "panes/TerminatedList.h"

std::vector<std::wstring> SplitTerminated(const std::wstring& text, wchar_t mark)
{
    std::vector<std::wstring> pieces;
    size_t start = 0;
    for (size_t end = text.find(mark); end != std::wstring::npos; end = text.find(mark, start)) {
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::wstring JoinTerminated(const std::vector<std::wstring>& pieces, wchar_t mark)
{
    std::wstring text;
    for (const std::wstring& piece : pieces)
        text += piece + mark;
    return text;
}
