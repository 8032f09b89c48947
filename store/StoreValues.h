// How values cross between the store's callers and SQLite: ids given as text,
// OLE Automation dates and the stored text form of a time.
#pragma once

#include "QueryRunner.h"

#include <cstdint>
#include <string>

// An id given as decimal text: bound as the integer when the whole text is an
// optional minus sign and digits that fit 64 bits, otherwise as a value that
// matches no row (SQLite's affinity would otherwise match " 12" or "12.0").
QueryParam IdParam(const std::wstring& idText);

// An OLE Automation date (local time) as seconds since 1970, read as local
// time; a year before 1970 is replaced by 1970.
int64_t VariantTimeToTime(double oleDate);

// SQLite's text form of a REAL as a number ("." as the separator, whatever
// the process locale); the empty or malformed text gives 0.0.
double ParseStoredTime(const std::wstring& text);
