// Whether SQLite may read a database file through a memory map.
#pragma once

#include <string>

// True only for a file on a local fixed drive. A page of a map that the
// drive cannot serve is an exception that ends the process, not an error
// code, so files on shares, on removable drives and on drives whose type
// cannot be told are read without one.
bool MayMapFile(const std::wstring& path);
