#include "user/db/JobNumberDbDao.h"
#include "user/db/SysDbDao.h"
#include "user/db/detail/AccountSecretCipher.h"

#include "user/core/JobNumberConfig.h"

#include "foundation/category/FileManagerExt.h"
#include "foundation/db/DbConnection.h"

#include "platform/Bundle.h"

#include "testsupport/TempDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class AccountStoresTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }
    void TearDown() override { platform::Bundle::setMainResourcePath({}); }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A statement on the store's file, as another program would see it.
    static QString rawText(const QString& file, const QString& sql)
    {
        DbConnection db(file);
        if (!db.open())
            return {};
        auto rows = db.executeQuery(sql);
        return rows && rows.value().next() ? rows.value().text(0) : QString();
    }
    static void rawUpdate(const QString& file, const QString& sql)
    {
        DbConnection db(file);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(db.executeUpdate(sql));
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(AccountStoresTest, FirstStartCopiesTheTemplateAndStampsTheVersion)
{
    const QString file = path("sys103.db");
    const auto store = SysDbDao::storeWithPath(file);
    ASSERT_TRUE(store);
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(store->iSysDbVer(), 0u);
    EXPECT_EQ(store->getDbInfoValue().sValue, SysDbDao::getAppDbVer());
    EXPECT_EQ(SysDbDao::getAppDbVer(), QStringLiteral("37")) << "above the versions that are reset";
    EXPECT_TRUE(isItemSkipBackup(file));
    EXPECT_TRUE(store->getAllUserConfig().isEmpty());
    EXPECT_FALSE(store->getLastUserConfig());
}

TEST_F(AccountStoresTest, OldSchemasAreResetAndNewerOnesKept)
{
    struct Case {
        const char* name;
        const char* version; // nullptr: no version row
        bool reset;
    };
    const Case cases[] = {{"version 16", "16", true}, {"no version row", nullptr, true}, {"version 17", "17", false}};
    for (const Case& c : cases) {
        const QString file = path(c.name);
        {
            const auto first = SysDbDao::storeWithPath(file);
            ASSERT_TRUE(first);
            UserConfig account;
            account.setStrAccount(QStringLiteral("zhangzihan"));
            ASSERT_TRUE(first->saveUserConfig(account));
        }
        if (c.version)
            rawUpdate(file, QStringLiteral("UPDATE paramdef SET value = '%1' WHERE name = 'version'")
                                .arg(QString::fromLatin1(c.version)));
        else
            rawUpdate(file, QStringLiteral("DELETE FROM paramdef"));
        const auto reopened = SysDbDao::storeWithPath(file);
        ASSERT_TRUE(reopened) << c.name;
        EXPECT_EQ(reopened->getAllUserConfig().isEmpty(), c.reset) << c.name;
        EXPECT_EQ(reopened->getDbInfoValue().sValue, c.reset ? QStringLiteral("37") : QString::fromLatin1(c.version)) << c.name;
    }
}

TEST_F(AccountStoresTest, RememberedAccountsAreStillThereAtTheNextStart)
{
    const QString accounts = path("sys103.db");
    const QString jobNumbers = path("jobNumberLogin.db");
    {
        UserConfig account;
        account.setStrAccount(QStringLiteral("zhangzihan"));
        ASSERT_TRUE(SysDbDao::storeWithPath(accounts)->saveUserConfig(account));
        JobNumberConfig teacher;
        teacher.setStrJobNumber(QStringLiteral("T2001"));
        ASSERT_TRUE(JobNumberDbDao::storeWithPath(jobNumbers)->saveUserConfig(teacher));
    }
    // The next start opens the same files again.
    EXPECT_EQ(SysDbDao::storeWithPath(accounts)->getAllUserConfig().size(), 1);
    EXPECT_EQ(JobNumberDbDao::storeWithPath(jobNumbers)->getAllUserConfig().size(), 1);
}

TEST_F(AccountStoresTest, AccountsRoundTripWithTheirSettingsAndOneRowPerName)
{
    const auto store = SysDbDao::storeWithPath(path("sys103.db"));
    ASSERT_TRUE(store);
    UserConfig account;
    account.setStrAccount(QStringLiteral("zhangzihan"));
    account.setQwLastUid(18446744073709551615ull);
    account.setDwLastUnitId(1001);
    account.setQwWemUid(900001);
    account.setEnumStatus(1);
    account.setBAutoLogin(true);
    account.setBSilent(true);
    account.setBVibra(true);
    account.setBVibraGroup(true);
    account.setBAutoRotate(true);
    account.setDwSysAvatar(4);
    account.setIsRecvGroupMsg(false, QStringLiteral("77"));
    ASSERT_TRUE(store->saveUserConfig(account));
    account.setBAutoRole(false);
    ASSERT_TRUE(store->saveUserConfig(account));

    const auto all = store->getAllUserConfig();
    ASSERT_EQ(all.size(), 1);
    const UserConfig& read = *all.first();
    EXPECT_EQ(read.qwLastUid(), 18446744073709551615ull);
    EXPECT_EQ(read.dwLastUnitId(), 1001u);
    EXPECT_EQ(read.qwWemUid(), 900001u);
    EXPECT_EQ(read.enumStatus(), 1u);
    EXPECT_TRUE(read.bAutoLogin());
    EXPECT_FALSE(read.bAutoRole());
    EXPECT_EQ(read.strForVoiceSetting(), account.strForVoiceSetting());
    EXPECT_EQ(read.strForVibraSetting(), account.strForVibraSetting());
    EXPECT_FALSE(read.isRecvGroupMsg(QStringLiteral("77")));
    EXPECT_TRUE(read.bAutoRotate());
    EXPECT_EQ(read.dwSysAvatar(), 4u);
    EXPECT_GT(read.dwLastTime(), 0);
    EXPECT_TRUE(store->isExistForUserName(QStringLiteral("zhangzihan")));
    EXPECT_TRUE(store->removeUserConfigByName(QStringLiteral("zhangzihan")));
    EXPECT_FALSE(store->getUserConfigWithUsername(QStringLiteral("zhangzihan")));
}

TEST_F(AccountStoresTest, TicketsAreSealedUnderAKeyOutsideTheDatabase)
{
    const QString file = path("sys103.db");
    const auto store = SysDbDao::storeWithPath(file);
    ASSERT_TRUE(store);
    UserConfig account;
    account.setStrAccount(QStringLiteral("zhangzihan"));
    account.setStrTicket(QStringLiteral("ticket-secret"));
    account.setStrBlowFish(QStringLiteral("blowfish-secret"));
    ASSERT_TRUE(store->saveUserConfig(account));

    const QString storedTicket = rawText(file, QStringLiteral("SELECT ticket FROM config"));
    const QString storedKey = rawText(file, QStringLiteral("SELECT blowfish FROM config"));
    EXPECT_FALSE(storedTicket.contains(QStringLiteral("ticket-secret")));
    EXPECT_TRUE(storedTicket.startsWith(QStringLiteral("v1:")));
    EXPECT_FALSE(storedKey.contains(QStringLiteral("blowfish-secret")));
    QFile rawFile(file);
    ASSERT_TRUE(rawFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(rawFile.readAll().contains("ticket-secret"));

    const auto read = store->getUserConfigWithUsername(QStringLiteral("zhangzihan"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->strTicket(), QStringLiteral("ticket-secret"));
    EXPECT_EQ(read->strBlowFish(), QStringLiteral("blowfish-secret"));

    const QString keyFile = AccountSecretCipher::shared().keyPath();
    EXPECT_EQ(QFileInfo(keyFile).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_NE(QFileInfo(keyFile).absolutePath(), QFileInfo(file).absolutePath());

    // A value written before tickets were sealed still reads; one sealed under another key does not.
    rawUpdate(file, QStringLiteral("UPDATE config SET ticket = 'legacy-ticket'"));
    EXPECT_EQ(store->getUserConfigWithUsername(QStringLiteral("zhangzihan"))->strTicket(), QStringLiteral("legacy-ticket"));
    const AccountSecretCipher other(path("other.key"));
    rawUpdate(file, QStringLiteral("UPDATE config SET ticket = '%1'").arg(other.seal(QStringLiteral("x"))));
    EXPECT_EQ(store->getUserConfigWithUsername(QStringLiteral("zhangzihan"))->strTicket(), QStringLiteral(""));
}

TEST_F(AccountStoresTest, JobNumberForms)
{
    // The configured unit code of the resources' configuration is "1001".
    ASSERT_EQ(JobNumberDbDao::unitCode(), QStringLiteral("1001"));
    struct Case {
        QString jobNumber, stored, shown, unitCode, simple;
    };
    const Case cases[] = {
        {QStringLiteral("123"), QStringLiteral("123@1001"), QStringLiteral("123"), QString(), QStringLiteral("123")},
        {QStringLiteral("123@1001"), QStringLiteral("123@1001"), QStringLiteral("123"), QStringLiteral("1001"),
         QStringLiteral("123")},
        {QStringLiteral("123@XYZ"), QStringLiteral("123@XYZ"), QStringLiteral("123@XYZ"), QStringLiteral("XYZ"),
         QStringLiteral("123")},
        {QStringLiteral("123@"), QStringLiteral("123@"), QStringLiteral("123@"), QStringLiteral(""), QStringLiteral("123")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JobNumberDbDao::storedFormOfJobNumber(c.jobNumber), c.stored) << c.jobNumber.toStdString();
        EXPECT_EQ(JobNumberDbDao::displayFormatOfDBJobNumber(c.stored), c.shown) << c.jobNumber.toStdString();
        EXPECT_EQ(JobNumberDbDao::unitCodeOfJobNumber(c.jobNumber).isEmpty(), c.unitCode.isEmpty());
        EXPECT_EQ(JobNumberDbDao::unitCodeOfJobNumber(c.jobNumber), c.unitCode.isNull() ? QString() : c.unitCode);
        EXPECT_EQ(JobNumberDbDao::simpleFormatOfJobNumber(c.jobNumber), c.simple);
    }
}

TEST_F(AccountStoresTest, JobNumbersAreStoredWithTheirUnitAndListedNewestFirst)
{
    const QString file = path("jobNumberLogin.db");
    const auto store = JobNumberDbDao::storeWithPath(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->strDbFilePath(), file);
    for (const char* number : {"123", "123@XYZ"}) {
        JobNumberConfig account;
        account.setStrJobNumber(QString::fromLatin1(number));
        account.setStrTicket(QStringLiteral("t"));
        ASSERT_TRUE(store->saveUserConfig(account));
    }
    // Saving 123@1001 again updates the row stored for "123".
    JobNumberConfig again;
    again.setStrJobNumber(QStringLiteral("123@1001"));
    again.setQwLastUid(5);
    ASSERT_TRUE(store->saveUserConfig(again));
    rawUpdate(file, QStringLiteral("UPDATE account SET lasttime = lasttime + 10 WHERE jobnumber = '123@1001'"));

    const auto all = store->getUserConfigWithCount(0);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0]->strJobNumber(), QStringLiteral("123"));
    EXPECT_EQ(all[0]->qwLastUid(), 5u);
    EXPECT_EQ(all[1]->strJobNumber(), QStringLiteral("123@XYZ"));
    EXPECT_EQ(rawText(file, QStringLiteral("SELECT jobnumber FROM account ORDER BY lasttime DESC")),
              QStringLiteral("123@1001"));
    EXPECT_EQ(store->getUserConfigWithCount(1).size(), 1);
    EXPECT_EQ(store->getLatestUserConfig()->strJobNumber(), QStringLiteral("123"));
    ASSERT_TRUE(store->getUserConfigWithJobNumber(QStringLiteral("123")));
    EXPECT_TRUE(store->isExistForJobNumber(QStringLiteral("123@1001")));
    EXPECT_TRUE(store->removeUserConfigByJobNumber(QStringLiteral("123")));
    EXPECT_FALSE(store->isExistForJobNumber(QStringLiteral("123@1001")));
    EXPECT_EQ(store->getAllUserConfig().size(), 1);
}
