/*
 * Keeps a pointer to the newest event source and walks that source's hook list on request.
 */
#include "storebinding/DBEvents.h"

namespace {
DBEvents* g_current = nullptr;
}  // namespace

DBEvents::DBEvents() { g_current = this; }

DBEvents::~DBEvents()
{
    // A newer source may have taken over; it must stay current.
    if (g_current == this)
        g_current = nullptr;
}

DBEvents* DBEvents::Current() { return g_current; }

void DBEvents::DBLoaded()
{
    for (Node* node = mHead.get(); node; node = node->next.get())
        node->Invoke();
}
