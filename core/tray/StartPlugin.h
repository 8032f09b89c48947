// The standalone mode's export: runs the notification-area shell on the
// calling thread, which becomes the event thread, until "Exit" or WM_CLOSE.
#pragma once

extern "C" void StartPlugin();
