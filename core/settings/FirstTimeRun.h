// The first-run test: the running program's executable (the launcher, or the
// host's program) has a modification time that [ApplicationRun] FirstTimeRun
// of the application settings file does not hold yet.
#pragma once

#include <string>

// Seconds since 1970 (UTC) of the running program's executable as decimal
// text; "-1" when the file cannot be examined.
std::wstring ProgramModificationMark();

// True on a first run. With store, the mark is written now, whatever the
// answer; the comparison uses the value read before.
bool IsFirstTimeRun(bool store);
// Writes the mark, so that this program's runs are no first runs any more.
void StoreFirstRunMark();
