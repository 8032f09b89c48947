#include "RawDatabase.h"
#include "StoreFixture.h"

TEST_F(StoreFixture, CreatesNewDatabaseAtCurrentVersion)
{
    ASSERT_EQ(0, Create());
    EXPECT_EQ(1, IsBaseEmpty());
    CloseDB();

    RawDatabase raw(mDbPath);
    EXPECT_EQ(10, raw.Int("select max(dbversion) from info;"));
    EXPECT_EQ("UTF-16le", raw.Rows("pragma encoding;").at(0));
}
