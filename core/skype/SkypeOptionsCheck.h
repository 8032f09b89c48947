// Skype's "Automatic start Extras Manager" option: when Skype's config.xml
// says it is off, the user is offered to switch it on in Skype's options.
#pragma once

#include "SkypeApi.h"

#include <string>

// Shows the automatic-start dialog when configFile holds AutoLoadPM 0, and
// opens Skype's options when the user agrees. A failing command is logged.
void CheckAutomaticStart(ISkype* skype, const std::wstring& configFile);
