#include "foundation/db/DbConnection.h"
#include <gtest/gtest.h>
TEST(DbConnectionSmoke, Opens) { DbConnection db(QStringLiteral(":memory:")); EXPECT_TRUE(db.open()); }
