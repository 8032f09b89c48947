// The road a user takes to a large history: the history window opened the way
// the plugin host opens it, loading the recent contacts, on histories of the
// shapes and layouts users keep.
#pragma once

#include <string>
#include <vector>

class SkypeInfo;

// The handles of every history's contacts, for the client to know them.
std::vector<std::wstring> RoadContacts();

// Builds the history files the road reads, or finds them built; it must run
// before the store library is loaded in this process. False when one could
// not be built.
bool PrepareRoadHistories();

// For every shape, size and layout: the whole road and its first page, beside
// the store's read of every chat and direct SQLite with its stock settings on
// the same file, and the process's memory after the load.
void BenchmarkHostRoad(SkypeInfo& contacts);
