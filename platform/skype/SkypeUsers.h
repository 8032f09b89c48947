// The user and user-collection interfaces, with the rest of the Skype
// automation interfaces.
#pragma once

#include "SkypeApi.h"
