#include "plugin/HostedPlugin.h"

#include "plugin/ConvologCore.h"
#include "skype/SkypeFailures.h"

// The reference the object takes for itself belongs to the host, which gives
// it back with Finalize.
void CreateHostedPlugin(const wchar_t* hostText, ISkypeExtmodHost* host, ISkypeExtmod** out,
                        const wchar_t* secondHostText, const HistoryBrowserMakers& makers)
{
    _bstr_t text(hostText);
    _bstr_t secondText(secondHostText ? secondHostText : L"");
    ISkypeExtmod* created = nullptr;
    RunLogged([&] { created = new ConvologCore(text, host, secondText, false, makers); });
    if (out)
        *out = created;
}
