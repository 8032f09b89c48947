// Skype API text commands, sent through a command object of their own.
#pragma once

#include "SkypeApi.h"

#include <string>

// A failure to create, fill or send the command is thrown as _com_error.
void SendSkypeCommand(ISkype* skype, const std::wstring& text);
