// A Skype object of its own for a thread of the core, made the way the
// automation library expects: created by class id, run, then asked for ISkype.
#pragma once

#include "SkypeApi.h"

// Null when the library is missing or the object does not run.
ISkypePtr CreateSkypeObject();
