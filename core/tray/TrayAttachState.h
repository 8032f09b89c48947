// The notification-area shell's two states, and how the status of an attach
// attempt decides whether the attempts go on. Skype's attachment status has
// more values than the shell has states: its 1 means "pending authorisation".
#pragma once

enum TrayAttachState : int {
    TrayAttached = 0,
    TrayNotAttached = 1,
};

// Skype has accepted or refused: no later attempt can change its answer.
// Any other status, or -1 for a failed call, lets the attempts go on.
bool EndsAttachAttempts(long status);
