// The application store on a user database made from the template: saves that update or insert,
// look-ups, menu types, the permission flag, and list saves and the replacement rolled back as
// a whole when one statement fails.
#include "AppStoreEnvironment.h"

#include "app_center/db/AppDao.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

AppInfoPtr makeApp(quint32 appId, const QString& code, const QString& name = u"app"_s)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = appId;
    app->code = code;
    app->name = name;
    return app;
}

AppTypeInfoPtr makeType(const QString& code, const QString& name)
{
    auto type = std::make_shared<AppTypeInfo>();
    type->typecode = code;
    type->typeName = name;
    return type;
}

QStringList names(const QList<AppInfoPtr>& apps)
{
    QStringList list;
    for (const AppInfoPtr& app : apps)
        list.append(app->name);
    return list;
}

class AppDaoTest : public AppStoreEnvironment {
protected:
    void SetUp() override
    {
        AppStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }

    QString appCount() { return userColumn(u"select count(*) from appinfo"_s).value(0); }

    AppDao& dao = AppDao::instance();
};

TEST_F(AppDaoTest, ARecordRoundTripsEveryStoredField)
{
    auto app = makeApp(4294967295u, u"4514"_s, u"课表"_s);
    app->menuType = u"t1"_s;
    app->url = u"https://a.example/x"_s;
    app->bussUrl = u"https://a.example/b"_s;
    app->packetName = u"pkg=campus&func=card"_s;
    app->productCode = u"P-1"_s;
    app->target = u"_blank"_s;
    app->display = -1;
    app->updateTime = 4000000000u;
    app->unreadCount = 7;
    ASSERT_TRUE(dao.saveAppInfo(*app));

    const AppInfoPtr read = dao.getAppInfoByID(4294967295u, u"4514"_s);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dwAppId, 4294967295u);
    EXPECT_EQ(read->code, u"4514"_s);
    EXPECT_EQ(read->name, u"课表"_s);
    EXPECT_EQ(read->menuType, u"t1"_s);
    EXPECT_EQ(read->url, u"https://a.example/x"_s);
    EXPECT_EQ(read->bussUrl, u"https://a.example/b"_s);
    EXPECT_EQ(read->packetName, u"pkg=campus&func=card"_s);
    EXPECT_EQ(read->productCode, u"P-1"_s);
    EXPECT_EQ(read->target, u"_blank"_s);
    EXPECT_EQ(read->display, -1);
    EXPECT_EQ(read->updateTime, 4000000000u);
    EXPECT_EQ(read->unreadCount, 0u) << "counts are not stored";
}

TEST_F(AppDaoTest, SavingUpdatesAStoredPairAndInsertsANewOne)
{
    ASSERT_TRUE(dao.saveAppInfo(*makeApp(45, u"4514"_s, u"old"_s)));
    EXPECT_EQ(appCount(), u"1"_s);
    ASSERT_TRUE(dao.saveAppInfo(*makeApp(45, u"4514"_s, u"new"_s)));
    EXPECT_EQ(appCount(), u"1"_s) << "the same pair is updated";
    ASSERT_TRUE(dao.addAppRecord(*makeApp(45, u"4513"_s, u"sibling"_s)));
    EXPECT_EQ(appCount(), u"2"_s) << "another code is another application";
    EXPECT_EQ(dao.getAppInfoByID(45, u"4514"_s)->name, u"new"_s);
    EXPECT_TRUE(dao.isAppRecordExist(45, u"4513"_s));
    EXPECT_FALSE(dao.isAppRecordExist(46, u"4513"_s));
    EXPECT_FALSE(dao.getAppInfoByID(45, u"9999"_s)) << "an unknown pair";
    EXPECT_FALSE(dao.insertAppRecord(*makeApp(45, u"4514"_s))) << "a plain insert of a stored pair fails";
}

TEST_F(AppDaoTest, AnAbsentMenuTypeIsStoredAsNullAndReadBackAbsent)
{
    ASSERT_TRUE(dao.saveAppInfo(*makeApp(1, u"c"_s)));
    EXPECT_EQ(userColumn(u"select type from appinfo"_s), QStringList{u"NULL"_s});
    EXPECT_TRUE(dao.getAppInfoByID(1, u"c"_s)->menuType.isNull());
}

TEST_F(AppDaoTest, ListSavesKeepOrderAndAnEmptyListSucceeds)
{
    EXPECT_TRUE(dao.saveAllAppInfo({}));
    ASSERT_TRUE(dao.saveAllAppInfo({makeApp(1, u"a"_s, u"one"_s), makeApp(2, u"b"_s, u"two"_s),
                                    makeApp(1, u"a"_s, u"one again"_s)}));
    EXPECT_EQ(names(dao.getAllAppInfo()), (QStringList{u"two"_s, u"one again"_s}));
    ASSERT_TRUE(dao.saveAppType({makeType(u"t1"_s, u"教学"_s), makeType(u"t2"_s, u"生活"_s), makeType(u"t1"_s, u"教务"_s)}));
    const QList<AppTypeInfoPtr> types = dao.getAllAppType();
    ASSERT_EQ(types.size(), 2);
    EXPECT_EQ(types.at(0)->typecode, u"t2"_s);
    EXPECT_EQ(types.at(1)->typeName, u"教务"_s) << "a stored type code is replaced";
    EXPECT_TRUE(dao.clearAllAppInfo());
    EXPECT_TRUE(dao.clearAllAppType());
    EXPECT_TRUE(dao.getAllAppInfo().isEmpty());
    EXPECT_TRUE(dao.getAllAppType().isEmpty());
}

// A trigger that fails every insert of the code "bad" makes one statement of a save fail.
TEST_F(AppDaoTest, AFailingStatementRollsTheWholeSaveOrReplacementBack)
{
    ASSERT_TRUE(dao.saveAllAppInfo({makeApp(1, u"a"_s, u"kept"_s)}));
    ASSERT_TRUE(dao.saveAppType({makeType(u"t1"_s, u"kept type"_s)}));
    userExecute(u"CREATE TRIGGER refuse_bad BEFORE INSERT ON appinfo WHEN NEW.code = 'bad' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);

    const QList<AppInfoPtr> failing{makeApp(2, u"b"_s), makeApp(3, u"bad"_s), makeApp(4, u"d"_s)};
    EXPECT_FALSE(dao.saveAllAppInfo(failing));
    EXPECT_EQ(names(dao.getAllAppInfo()), QStringList{u"kept"_s}) << "nothing of the failed save stays";

    // The replacement's third statement is the first insert.
    EXPECT_FALSE(dao.replaceAllAppInfoAndType({makeApp(3, u"bad"_s)}, {makeType(u"t2"_s, u"new type"_s)}));
    EXPECT_EQ(names(dao.getAllAppInfo()), QStringList{u"kept"_s});
    ASSERT_EQ(dao.getAllAppType().size(), 1);
    EXPECT_EQ(dao.getAllAppType().first()->typeName, u"kept type"_s);

    ASSERT_TRUE(dao.replaceAllAppInfoAndType({makeApp(5, u"e"_s, u"fresh"_s)}, {}));
    EXPECT_EQ(names(dao.getAllAppInfo()), QStringList{u"fresh"_s});
    EXPECT_TRUE(dao.getAllAppType().isEmpty()) << "an empty download empties the store";
}

TEST_F(AppDaoTest, ThePermissionFlagIsOnlyOneWhenStoredAsOne)
{
    EXPECT_FALSE(dao.hasRecordExist_AppPermOfSendPatchMsg());
    EXPECT_FALSE(dao.hasAppPermOfSendPatchMsg()) << "before any save";
    struct Case {
        quint64 flag;
        bool permitted;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{1, true}}) {
        ASSERT_TRUE(dao.saveAppPermOfSendPatchMsg(c.flag)) << c.flag;
        EXPECT_EQ(dao.hasAppPermOfSendPatchMsg(), c.permitted) << c.flag;
    }
    EXPECT_EQ(userColumn(u"select count(*) from paramdef where name='sendpatchmessage'"_s), QStringList{u"1"_s});
    EXPECT_EQ(userColumn(u"select type || '/' || desc || '/' || remark from paramdef where name='sendpatchmessage'"_s),
              QStringList{u"//"_s});
    EXPECT_EQ(userColumn(u"select value from paramdef where name='version'"_s), QStringList{u"37"_s})
        << "no other row changes";
}

} // namespace
