#include "WildcardMatch.h"

bool WildcardMatch(std::wstring pattern, std::wstring text)
{
    size_t p = 0;
    size_t t = 0;
    // The last "*" seen and the text position its run currently ends at: on a
    // mismatch the run grows by one and matching resumes after the star.
    size_t star = std::wstring::npos;
    size_t starText = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            star = p++;
            starText = t;
        } else if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::wstring::npos) {
            p = star + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}
