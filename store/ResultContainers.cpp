/*
 * Holds the one set of result containers that callers share, built on first use.
 */
#include "ResultContainers.h"

ResultContainers& Results()
{
    static ResultContainers containers;
    return containers;
}
