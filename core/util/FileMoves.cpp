/*
 * Sends a file move to the installed handler, or to MoveFileExW when there is none.
 */
#include "FileMoves.h"

#include <windows.h>

namespace {
FileMoveHandler g_handler;
}  // namespace

bool MoveFileReplacing(const std::wstring& from, const std::wstring& to)
{
    if (g_handler)
        return g_handler(from, to);
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != FALSE;
}

// Keeps the handler in force until now, so nested scopes must end in reverse order.
ScopedFileMoveHandler::ScopedFileMoveHandler(FileMoveHandler handler) : mPrevious(std::move(g_handler))
{
    g_handler = std::move(handler);
}

ScopedFileMoveHandler::~ScopedFileMoveHandler()
{
    g_handler = std::move(mPrevious);
}
