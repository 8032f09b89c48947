#include "skype/HistoryBrowser.h"

namespace {
HistoryBrowserMakers g_makers;
}

void SetHistoryBrowserMakers(const HistoryBrowserMakers& makers)
{
    g_makers = makers;
}

const HistoryBrowserMakers& HistoryBrowser()
{
    return g_makers;
}
