// The application tables reaching user databases of earlier builds at login: made from the
// template where missing, `paramdef` given its three text columns where it has two, and a
// current database left as it is.
#include "AppStoreEnvironment.h"

#include "app_center/db/AppDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/db/DbConnection.h"
#include "foundation/db/ZqEncryptoDatabaseQueue.h"
#include "shell/core/InterfaceFactory.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AppUpgradeTest : public AppStoreEnvironment {
protected:
    QStringList paramdefColumns()
    {
        QStringList names;
        const auto queue = DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabaseQueue();
        queue->inDatabase([&](DbConnection& db) {
            auto rows = db.executeQuery(u"PRAGMA table_info(paramdef)"_s);
            while (rows && rows.value().next())
                names.append(rows.value().text(1));
        });
        return names;
    }

    // What every upgraded database has: the running version, the user's other rows, and the
    // application store working.
    void expectCurrentSchema()
    {
        EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s});
        EXPECT_EQ(userColumn(u"select username from info"_s), QStringList{u"kept"_s}) << "upgraded in place, not reset";
        AppDao& dao = AppDao::instance();
        auto app = std::make_shared<AppInfo>();
        app->dwAppId = 45;
        app->code = u"4514"_s;
        EXPECT_TRUE(dao.saveAllAppInfo({app}));
        EXPECT_TRUE(dao.getAppInfoByID(45, u"4514"_s));
        EXPECT_TRUE(dao.saveAppPermOfSendPatchMsg(1));
        EXPECT_TRUE(dao.hasAppPermOfSendPatchMsg());
    }
};

TEST_F(AppUpgradeTest, AFirstReleaseDatabaseGainsTheTablesAndParameterColumns)
{
    placeUserDatabase(u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);"
                      "INSERT INTO paramdef VALUES ('version', '17');"
                      "CREATE TABLE info (uid integer NOT NULL, username text);"
                      "INSERT INTO info (uid, username) VALUES (7, 'kept');"_s);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(paramdefColumns(), (QStringList{u"name"_s, u"value"_s, u"type"_s, u"desc"_s, u"remark"_s}));
    expectCurrentSchema();
}

TEST_F(AppUpgradeTest, ACurrentDatabaseKeepsItsRows)
{
    placeUserDatabase(u"CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text, type text, desc text, "
                      "remark text);"
                      "INSERT INTO paramdef (name, value) VALUES ('version', '31');"
                      "INSERT INTO paramdef VALUES ('sendpatchmessage', '2', '', '', '');"
                      "CREATE TABLE info (uid integer NOT NULL, username text);"
                      "INSERT INTO info (uid, username) VALUES (7, 'kept');"
                      "CREATE TABLE appinfo (appid integer NOT NULL, code text NOT NULL, name text, type text, url text, "
                      "bussurl text, packetname text, productcode text, target text, display integer, updatetime "
                      "integer, PRIMARY KEY (appid, code));"
                      "INSERT INTO appinfo (appid, code, name) VALUES (1, 'old', 'stored');"
                      "CREATE TABLE appmenutype (typevalue text NOT NULL PRIMARY KEY, typename text);"_s);
    ASSERT_TRUE(setUpDatabases());
    EXPECT_EQ(userColumn(u"select name from appinfo"_s), QStringList{u"stored"_s});
    EXPECT_FALSE(AppDao::instance().hasAppPermOfSendPatchMsg()) << "the stored flag 2 kept";
    expectCurrentSchema();
}

} // namespace
