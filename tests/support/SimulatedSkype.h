// A Skype object of the stand-in, attached to the simulated client, for tests
// that need the contact directory without the plugin around it.
#pragma once

#include "SkypeApi.h"

// Starts the simulated client, creates a Skype object through the stand-in's
// class factory and attaches it; fails the test when it does not attach.
ISkypePtr AttachSimulatedSkype();
