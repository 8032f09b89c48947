// The history cache as the core holds it: the first of recording's listeners,
// which the event handler owns and hands the history window with every
// opening. The browser makes it; the core asks nothing more of it.
#pragma once

#include "skype/IRecordingListener.h"

class IHistoryCache : public IRecordingListener {
public:
    virtual ~IHistoryCache() = default;
};
