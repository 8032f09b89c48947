/*
 * Prepares the pattern once, at construction: with the mask, "ab" becomes "*ab*"; without it, the
 * text stays as given.
 */
#include "grid/TextMatcher.h"

#include "util/WildcardMatch.h"

TextMatcher::TextMatcher(const std::wstring& text, bool useMask)
    : mText(useMask ? L"*" + text + L"*" : text), mUseMask(useMask)
{
}

bool TextMatcher::Matches(const std::wstring& body) const
{
    return mUseMask ? WildcardMatch(mText, body) : body.find(mText) != std::wstring::npos;
}
