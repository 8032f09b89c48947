// The query runner and the value rules, exercised on the store's own code
// compiled into this program.
#include "Connection.h"
#include "LocalTimes.h"
#include "QueryRunner.h"
#include "RawDatabase.h"
#include "StoreValues.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The connection belongs to the whole program, not to a fixture object, so each test must close it
// in TearDown before the next can open its own file.
class QueryRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenConnection(mPath, ProgramFolder()));
        ASSERT_EQ(0, ExecuteQuery(nullptr, nullptr, L"create table t(id integer primary key, name text unique);"));
        // Ids start at 12 so that the id texts tried later have a two-digit row to match.
        ASSERT_EQ(0, ExecuteQuery(nullptr, nullptr, L"insert into t values (12, 'a'), (13, 'b'), (14, 'c');"));
    }
    void TearDown() override { CloseConnection(); }

    int64_t CountById(const QueryParam& id)
    {
        // Starting at -1 tells a callback that never ran from a real count of 0.
        int64_t count = -1;
        EXPECT_EQ(0, ExecuteQuery(&count, ReadInt64Column, L"select count(*) from t where id = ?;", {id}));
        return count;
    }

    // Must be declared before mPath, whose initializer uses it. TearDown closes the database
    // before the folder object is destroyed.
    TempFolder mFolder;
    std::wstring mPath = mFolder.file(L"runner.db");
};


}  // namespace

// The callback runs once per row and writes to the same variable: 12, then 13, then 14, which
// stays.
TEST_F(QueryRunnerTest, OverwritingCallbackKeepsTheLastRow)
{
    int64_t id = -1;
    EXPECT_EQ(0, ExecuteQuery(&id, ReadInt64Column, L"select id from t order by id;"));
    EXPECT_EQ(14, id);
}

TEST_F(QueryRunnerTest, BadStatementRunsNoCallback)
{
    int64_t id = -1;
    // A syntax error and an unknown table both come back as SQLITE_MISUSE, and the target keeps
    // its starting value.
    EXPECT_EQ(SQLITE_MISUSE, ExecuteQuery(&id, ReadInt64Column, L"select id frm t;"));
    EXPECT_EQ(SQLITE_MISUSE, ExecuteQuery(&id, ReadInt64Column, L"select id from missing;"));
    EXPECT_EQ(-1, id);
}

TEST_F(QueryRunnerTest, ConstraintFailureGivesTheSpecificCode)
{
    // The name 'a' is already there from SetUp. With SQLite's legacy prepare calls a failed step
    // reports only SQLITE_ERROR, and the specific code comes from the reset or finalize that
    // follows.
    EXPECT_EQ(SQLITE_CONSTRAINT, ExecuteQuery(nullptr, nullptr, L"insert into t(name) values('a');"));
}

TEST_F(QueryRunnerTest, TextsTravelAsBoundValues)
{
    // Mixes quotes, a statement, a comment start, LIKE wildcards, a character outside the 16-bit
    // range and a line break; the text must come back unchanged, with the table still in place.
    const std::wstring tricky = L"O'Brien\"; drop table t; -- %_ \U0001F600\r\nend";
    ASSERT_EQ(0, ExecuteQuery(nullptr, nullptr, L"insert into t(name) values(?);", {QueryParam(tricky)}));
    std::wstring back;
    // last_insert_rowid belongs to a connection, so this works because both statements run on the
    // same one.
    EXPECT_EQ(0, ExecuteQuery(&back, ReadTextColumn, L"select name from t where id = last_insert_rowid();"));
    EXPECT_EQ(tricky, back);
}

// A null still adds an element, an empty string, so the list keeps one entry per row.
TEST_F(QueryRunnerTest, NullAndMissingColumnsReadAsEmpty)
{
    ASSERT_EQ(0, ExecuteQuery(nullptr, nullptr, L"insert into t values (20, null);"));
    std::vector<std::wstring> names;
    EXPECT_EQ(0, ExecuteQuery(&names, AppendTextColumn, L"select name from t where id = 20;"));
    EXPECT_EQ(std::vector<std::wstring>{L""}, names);
}

TEST_F(QueryRunnerTest, IdTextsMatchOnlyWholeDecimalIntegers)
{
    struct Case {
        const wchar_t* text;
        int64_t matches;
    };
    // Signs other than a leading minus, spaces, fractions and hex all fail to match. Twenty nines
    // exceed 64 bits and must not wrap or clamp to some id, while 25 characters that are mostly
    // zeros still mean 12.
    const Case cases[] = {
        {L"12", 1}, {L"-1", 0}, {L" 12", 0}, {L"12 ", 0}, {L"12.0", 0}, {L"12a", 0}, {L"+12", 0},
        {L"", 0},   {L"-", 0},  {L"0x0c", 0}, {L"99999999999999999999", 0}, {L"9223372036854775807", 0},
        // Leading zeros make a long text, not a large number.
        {L"0000000000000000000000012", 1}, {L"000000000000000000000099999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.matches, CountById(IdParam(c.text))) << "id text '" << testing::PrintToString(std::wstring(c.text)) << "'";
    // The reason for the rule: bound as text, SQLite's affinity would match.
    const std::wstring spaced = L" 12";
    EXPECT_EQ(1, CountById(QueryParam(spaced)));
}

TEST_F(QueryRunnerTest, StatementRunsAfterAnotherConnectionChangedTheSchema)
{
    // A second connection changes the schema behind the runner's back; its next statement must
    // still succeed on the first call and count the three rows from SetUp.
    RawDatabase other(mPath);
    other.Exec("create table added(x integer);");
    int64_t count = -1;
    EXPECT_EQ(0, ExecuteQuery(&count, ReadInt64Column, L"select count(*) from t;"));
    EXPECT_EQ(3, count);
}

TEST_F(QueryRunnerTest, GivesUpOnALockHeldPastTheRetryBound)
{
    RawDatabase other(mPath);
    // The exclusive lock is never released while the insert waits, so the runner has to return
    // SQLITE_BUSY and not wait forever.
    other.Exec("begin exclusive;");
    EXPECT_EQ(SQLITE_BUSY, ExecuteQuery(nullptr, nullptr, L"insert into t(name) values('late');"));
    other.Exec("rollback;");
    // The name column is unique, so this success also shows that the refused insert left no row
    // behind.
    EXPECT_EQ(0, ExecuteQuery(nullptr, nullptr, L"insert into t(name) values('late');"));
}

TEST(StoreValues, VariantTimeToTimeReadsLocalTimeFrom1970On)
{
    // Date 0.0 is 30 December 1899. Years before 1970 are replaced by 1970 with month and day
    // kept, so the result is 30 December 1970, and -1.0 gives the day before.
    EXPECT_EQ(LocalSeconds(1970, 12, 30, 0, 0, 0), VariantTimeToTime(0.0));
    EXPECT_EQ(LocalSeconds(1970, 12, 29, 0, 0, 0), VariantTimeToTime(-1.0));
    // 40730.75 is 2011-07-06 18:00:00.
    EXPECT_EQ(LocalSeconds(2011, 7, 6, 18, 0, 0), VariantTimeToTime(40730.75));
    // Outside what Windows converts: no failure, the earliest time.
    EXPECT_EQ(LocalSeconds(1970, 1, 1, 0, 0, 0), VariantTimeToTime(-1.0e7));
    EXPECT_EQ(LocalSeconds(1970, 1, 1, 0, 0, 0), VariantTimeToTime(1.0e9));
}

TEST(StoreValues, StoredTimeTextParsesWithADot)
{
    // Text that is empty or not a number gives 0.0, which callers can't tell from a stored zero.
    EXPECT_DOUBLE_EQ(40730.7512345679, ParseStoredTime(L"40730.7512345679"));
    EXPECT_DOUBLE_EQ(0.0, ParseStoredTime(L""));
    EXPECT_DOUBLE_EQ(0.0, ParseStoredTime(L"abc"));
}
