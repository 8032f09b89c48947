// The write transaction of one writer call. When the caller has no
// transaction open, the call takes the write lock at once ("begin immediate"),
// so that its check-then-insert cannot interleave with another connection's;
// inside the caller's transaction (the import's) it runs as part of that.
#pragma once

class WriteScope {
public:
    WriteScope();
    ~WriteScope();  // rolls its own transaction back unless Commit succeeded
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // False when the write lock could not be taken.
    bool IsOpen() const { return mOpen; }
    // SQLite's code of the commit; 0 when the writes stand. Inside the
    // caller's transaction there is nothing to commit yet.
    int Commit();

private:
    bool mOwnTransaction = false;
    bool mOpen = false;
};
