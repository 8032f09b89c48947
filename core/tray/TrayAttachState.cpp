/*
 * Decides, from the two final answers alone, whether the attach attempts stop.
 */
#include "tray/TrayAttachState.h"

#include "SkypeApi.h"

bool EndsAttachAttempts(long status)
{
    return status == skypeAttachSuccess || status == skypeAttachRefused;
}
