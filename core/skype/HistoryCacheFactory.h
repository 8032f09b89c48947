// The history cache belongs to the browser, which makes it; the core holds it
// only by these two faces: the cache itself for the history window, and the
// listener it implements for recording. Both point at one object.
#pragma once

#include <memory>

class HistoryCache;
class IRecordingListener;
class SkypeInfo;

struct SharedHistoryCache {
    std::shared_ptr<HistoryCache> cache;
    IRecordingListener* listener = nullptr;
};
