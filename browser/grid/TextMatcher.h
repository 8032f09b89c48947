// Whether a message body matches a find or filter text: a substring, code
// unit for code unit, or with the mask a wildcard pattern that may match
// anywhere in the body.
#pragma once

#include <string>

class TextMatcher {
public:
    TextMatcher(const std::wstring& text, bool useMask);
    bool Matches(const std::wstring& body) const;

private:
    std::wstring mText;
    bool mUseMask;
};
