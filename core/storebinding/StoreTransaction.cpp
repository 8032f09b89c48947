/*
 * Ties the store client's begin and commit to one scope.
 */
#include "storebinding/StoreTransaction.h"

#include "storebinding/StoreWrappers.h"

StoreTransaction::StoreTransaction()
{
    DBBeginTransaction();
}

StoreTransaction::~StoreTransaction()
{
    DBCommit();
}
