// Walking one of Skype's collections, which count from 1. The count is read
// again before each item: a collection may change while it is walked. A
// failing Skype call reaches the caller.
#pragma once

template <class Collection, class Visit>
void ForEachItem(const Collection& collection, Visit&& visit)
{
    for (long i = 1; i <= collection->GetCount(); ++i)
        visit(collection->GetItem(i));
}
