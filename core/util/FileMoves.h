// Every move of the history database or a settings file goes through here, so
// that a test can stand in for a slow or failing disk.
#pragma once

#include <functional>
#include <string>

using FileMoveHandler = std::function<bool(const std::wstring& from, const std::wstring& to)>;

// Moves the file over whatever file is at to, copying it across volumes;
// false when it could not be moved.
bool MoveFileReplacing(const std::wstring& from, const std::wstring& to);

// Moves every file with the handler for its lifetime.
class ScopedFileMoveHandler {
public:
    explicit ScopedFileMoveHandler(FileMoveHandler handler);
    ~ScopedFileMoveHandler();
    ScopedFileMoveHandler(const ScopedFileMoveHandler&) = delete;
    ScopedFileMoveHandler& operator=(const ScopedFileMoveHandler&) = delete;

private:
    FileMoveHandler mPrevious;
};
