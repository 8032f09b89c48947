/*
 * Asks about Skype's automatic start only when the config tag reads exactly "0", and sends the
 * options command after a yes.
 */
#include "skype/SkypeOptionsCheck.h"

#include "skype/AutomaticStartDialog.h"
#include "skype/ConfigTag.h"
#include "skype/SkypeCommand.h"
#include "util/Logging.h"

void CheckAutomaticStart(ISkype* skype, const std::wstring& configFile)
{
    std::wstring value;
    ReadConfigTag(L"AutoLoadPM", configFile, value);
    if (value != L"0")
        return;
    if (AutomaticStartDialog().DoModal() != 1)
        return;
    const std::wstring command = L"OPEN OPTIONS";
    try {
        // A failure ends here in the log, so the caller carries on.
        SendSkypeCommand(skype, command);
    } catch (...) {
        LogWPrintf(L"\r\n Send command failed: '%ls' \r\n", command.c_str());
    }
}
