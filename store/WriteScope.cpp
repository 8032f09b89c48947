#include "WriteScope.h"

#include "Connection.h"
#include "QueryRunner.h"

WriteScope::WriteScope()
{
    mOwnTransaction = !InTransaction();
    const wchar_t* begin = mOwnTransaction ? L"begin immediate;" : L"savepoint write_scope;";
    mOpen = ExecuteQuery(nullptr, nullptr, begin) == SQLITE_OK;
}

WriteScope::~WriteScope()
{
    if (!mOpen)
        return;
    if (mOwnTransaction) {
        ExecuteQuery(nullptr, nullptr, L"rollback;");
    } else {
        ExecuteQuery(nullptr, nullptr, L"rollback to write_scope;");
        ExecuteQuery(nullptr, nullptr, L"release write_scope;");
    }
}

int WriteScope::Commit()
{
    if (!mOpen)
        return SQLITE_MISUSE;
    const int result = ExecuteQuery(nullptr, nullptr, mOwnTransaction ? L"commit;" : L"release write_scope;");
    if (result == SQLITE_OK)
        mOpen = false;
    return result;
}
