// Skype failures arrive as _com_error; where they are caught, their text (or
// "Error" when they carry none) goes to the log.
#pragma once

#include "SkypeApi.h"

#include "util/Logging.h"

#include <exception>
#include <string>

// The error information's description, else the system's text of the result.
std::wstring ComErrorText(const _com_error& error);
void LogComError(const _com_error& error);

// Runs body; no exception leaves it, each is written to the log.
template <class Body>
void RunLogged(Body&& body)
{
    try {
        body();
    } catch (const _com_error& error) {
        LogComError(error);
    } catch (const std::exception& error) {
        LogException(error);
    } catch (...) {
        LogPrintf("Error");
    }
}
