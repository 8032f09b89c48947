#include "WriteScope.h"

#include "Connection.h"
#include "QueryRunner.h"

WriteScope::WriteScope()
{
    // A savepoint inside the caller's transaction would make every write of
    // an import go through a sub-journal as well; the caller's transaction
    // already decides what stands.
    if (InTransaction()) {
        mOpen = true;
        return;
    }
    mOwnTransaction = ExecuteQuery(nullptr, nullptr, L"begin immediate;") == SQLITE_OK;
    mOpen = mOwnTransaction;
}

WriteScope::~WriteScope()
{
    if (mOwnTransaction)
        ExecuteQuery(nullptr, nullptr, L"rollback;");
}

int WriteScope::Commit()
{
    if (!mOpen)
        return SQLITE_MISUSE;
    if (!mOwnTransaction)
        return SQLITE_OK;
    const int result = ExecuteQuery(nullptr, nullptr, L"commit;");
    if (result == SQLITE_OK)
        mOwnTransaction = false;
    return result;
}
