// A Skype object of the automation stand-in, attached to the simulated
// client, for tests of what the core reads from Skype.
#pragma once

#include "SkypeApi.h"

// Starts the simulated client, makes a Skype object in this thread and
// attaches it; a failing step fails the running test.
ISkypePtr AttachSimulatedSkype();

// Opens this thread's COM apartment and starts the simulated client afresh
// with "me" signed in (full name "Myself", display name "Me").
void StartSimulatedClient();

// Resets the simulated client and closes the apartment; release every Skype
// object first.
void StopSimulatedClient();
