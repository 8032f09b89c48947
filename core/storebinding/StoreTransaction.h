// A transaction on the store's one shared connection: begun when the object
// is made, committed when it goes, on every path, an exception included, so
// no transaction is left open for later live writes to land in uncommitted.
// Nothing is rolled back: what was written inside the scope is kept.
#pragma once

class StoreTransaction {
public:
    StoreTransaction();
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
};
