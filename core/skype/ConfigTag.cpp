/*
 * Finds a value by comparing plain text, without parsing XML: an indented tag or one with
 * attributes is not found, and a value that runs over several lines is cut at the first.
 */
#include "skype/ConfigTag.h"

#include "storebinding/StorePaths.h"
#include "util/Logging.h"

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(FILE* file) const { fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// One line without its line end; false at the end of the file.
bool ReadLine(FILE* file, std::wstring& line)
{
    line.clear();
    wchar_t chunk[512];
    // A line longer than 511 characters arrives in pieces, joined here until the newline turns up.
    while (fgetws(chunk, 512, file)) {
        line += chunk;
        if (!line.empty() && line.back() == L'\n') {
            line.pop_back();
            return true;
        }
    }
    // A last line without a newline still counts.
    return !line.empty();
}

}  // namespace

void ReadConfigTag(const std::wstring& tag, const std::wstring& path, std::wstring& out)
{
    if (!FileExistsAt(path)) {
        LogWPrintf(L"\r\nConfig file not exists: '%ls'\r\n", path.c_str());
        return;
    }
    out.clear();
    FilePtr file(_wfopen(path.c_str(), L"rt"));
    if (!file)
        return;
    const std::wstring opening = L"<" + tag + L">";
    const std::wstring closing = L"</" + tag + L">";
    std::wstring line;
    while (ReadLine(file.get(), line)) {
        if (line.compare(0, opening.size(), opening) != 0)
            continue;
        size_t end = line.find(closing, opening.size());
        // For tag "A" and line "<A>1</A>" the value starts at 3 and the closing tag at 4, so one
        // character is taken.
        out = line.substr(opening.size(), end == std::wstring::npos ? std::wstring::npos : end - opening.size());
    }
}
