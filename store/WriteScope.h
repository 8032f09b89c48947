// The write transaction of one writer call. When the caller has no
// transaction open, the call takes the write lock at once ("begin immediate"),
// so a check-then-insert cannot interleave with another connection's; inside
// the caller's transaction a savepoint keeps the call all-or-nothing without
// ending the caller's transaction.
#pragma once

class WriteScope {
public:
    WriteScope();
    ~WriteScope();  // undoes the call's writes unless Commit succeeded
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    bool IsOpen() const { return mOpen; }
    // SQLite's code of the commit (or release); 0 when the writes stand.
    int Commit();

private:
    bool mOwnTransaction = false;
    bool mOpen = false;
};
