/*
 * Takes the text of a COM error from its description or, if that is empty, from the system
 * message, and logs it.
 */
#include "skype/SkypeFailures.h"

std::wstring ComErrorText(const _com_error& error)
{
    _bstr_t description = error.Description();
    if (description.length() > 0)
        return static_cast<const wchar_t*>(description);
    const wchar_t* message = error.ErrorMessage();
    return message ? message : L"";
}

void LogComError(const _com_error& error)
{
    std::wstring text = ComErrorText(error);
    if (text.empty())
        LogPrintf("Error");
    else
        LogWPrintf(L"%ls", text.c_str());
}
