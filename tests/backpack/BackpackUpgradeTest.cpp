// `bpitemtypelist` reaching user databases of earlier builds at login: made where missing,
// dropped and made anew from version 20 or lower, kept from 21.
#include "BackpackStoreEnvironment.h"

#include "backpack/core/BackpackDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class BackpackUpgradeTest : public BackpackStoreEnvironment {
protected:
    QString earlierDatabase(const char* version, bool withTable) const
    {
        QString script = u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text, type text, desc text, "
                         "remark text);"
                         "INSERT INTO paramdef (name, value) VALUES ('version', '%1');"
                         "CREATE TABLE info (uid integer NOT NULL, username text);"
                         "INSERT INTO info (uid, username) VALUES (7, 'kept');"_s.arg(QString::fromLatin1(version));
        if (withTable)
            script += BackpackDao::kCreateTable + u";INSERT INTO bpitemtypelist (itemtype, title) VALUES (30001, 'old');"_s;
        return script;
    }

    // Logs in on a database of an earlier build: the table holds `titles`, the version is the
    // running one, the other rows are kept and the table takes new rows.
    void expectUpgraded(const char* version, bool withTable, const QStringList& titles)
    {
        placeUserDatabase(earlierDatabase(version, withTable));
        ASSERT_TRUE(setUpDatabases());
        EXPECT_EQ(userColumn(u"SELECT title FROM bpitemtypelist"_s), titles);
        EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
        EXPECT_EQ(userColumn(u"select username from info"_s), QStringList{u"kept"_s}) << "upgraded in place";
        BpItemTypeList cake;
        cake.itemtype = 30002;
        EXPECT_TRUE(BackpackDao::instance().addRecord({cake}));
    }
};

TEST_F(BackpackUpgradeTest, VersionTwentyDropsAndRemakesTheTable)
{
    expectUpgraded("20", true, {});
}

TEST_F(BackpackUpgradeTest, VersionTwentyOneKeepsTheRows)
{
    expectUpgraded("21", true, {u"old"_s});
}

TEST_F(BackpackUpgradeTest, ADatabaseWithoutTheTableGainsIt)
{
    expectUpgraded("36", false, {});
}

TEST(BackpackDaoSteps, OnlyVersionTwentyOrLowerDropsAndCreates)
{
    EXPECT_EQ(BackpackDao::dbUpdateTo21(20), (QStringList{u"DROP TABLE if exists bpitemtypelist"_s, BackpackDao::kCreateTable}));
    EXPECT_EQ(BackpackDao::dbUpdateTo21(3).size(), 2);
    EXPECT_TRUE(BackpackDao::dbUpdateTo21(21).isEmpty());
}

} // namespace
