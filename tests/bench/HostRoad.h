// The road a user takes to a large history, on histories of the shapes and
// layouts users keep: the history window opened the way the plugin host opens
// it, in this process, and ConvologLauncher.exe started as a user starts it,
// each loading the recent contacts.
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

// For every shape, size and layout: both roads and their first pages, beside
// the store's read of every chat and direct SQLite with its stock settings on
// the same file, and the memory of the process showing the window before and
// after the load.
void BenchmarkHostRoad(SkypeInfo& contacts);
