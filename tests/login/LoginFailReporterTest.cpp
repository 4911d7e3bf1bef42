// Login-failure records: saved at once, kept across a restart of the reporter, and reported
// with the report servers in rotation.
#include "LoginBackendFixture.h"

#include "login/report/YbLoginFailRecord.h"
#include "login/report/YbLoginFailRecordDB.h"
#include "login/report/YbLoginFailReport.h"
#include "login/report/YbLoginFailReporter.h"

#include "platform/PropertyList.h"

#include "testsupport/Wait.h"

#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace login_test {
namespace {

const QString kFolder = QStringLiteral("tovane/loginFailReport");
const QString kReportPath = QStringLiteral("/report/api/submiterror");

class LoginFailReporterTest : public LoginBackendTest {
protected:
    void TearDown() override
    {
        YbLoginFailReporter::destroySingleton();
        LoginBackendTest::TearDown();
    }
    void scriptReportServer(int server, int status, int times)
    {
        control(QStringLiteral("/control/script"), {{QStringLiteral("path"), kReportPath},
                                                    {QStringLiteral("server"), QStringLiteral("report%1").arg(server)},
                                                    {QStringLiteral("times"), times},
                                                    {QStringLiteral("status"), status},
                                                    {QStringLiteral("body"), QJsonObject()}});
    }
    QVariantList index(const std::shared_ptr<YbLoginFailReporter>& reporter)
    {
        return platform::PropertyList::readFile(reporter->getPathOfDBIndexFile()).valueOr(QVariant()).toList();
    }
    QJsonArray reports() { return controlGet(QStringLiteral("/control/reports")).value(QStringLiteral("reports")).toArray(); }
};

TEST_F(LoginFailReporterTest, ARecordOutlivesARestartAndReachesTheOneServerUp)
{
    auto reporter = YbLoginFailReporter::createSingletonWithDBRelaPath(kFolder);
    reporter->startUp();
    // Every server refuses: the fragment stays, its failure counted.
    for (int server = 1; server <= 4; ++server)
        scriptReportServer(server, 500, 1);
    YbLoginFailReport::addLoginFailRecordWithAccount(QStringLiteral("it's me"), QStringLiteral("h"),
                                                     QStringLiteral("JN_TL_RA"), QStringLiteral("response异常(无法解析)"));
    ASSERT_EQ(index(reporter).size(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reporter->isCommitting(); }, kPatience));
    QVariantMap entry = index(reporter).first().toMap();
    EXPECT_EQ(entry.value(QStringLiteral("state")).toInt(), 9);
    EXPECT_EQ(entry.value(QStringLiteral("fail")).toInt(), 1);
    const QString fragment = reporter->getPathOfDBFile(entry.value(QStringLiteral("name")).toString());
    EXPECT_TRUE(QFileInfo::exists(fragment));

    // A new reporter (the next start of the application) finds it pending again; three of the
    // four servers are down.
    YbLoginFailReporter::destroySingleton();
    reporter = YbLoginFailReporter::createSingletonWithDBRelaPath(kFolder);
    reporter->startUp();
    EXPECT_EQ(index(reporter).first().toMap().value(QStringLiteral("state")).toInt(), 0);
    for (int server = 1; server <= 3; ++server)
        scriptReportServer(server, 503, 5);
    reporter->tryTriggerCommit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports().size() == 1; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reporter->isCommitting(); }, kPatience));
    const QJsonObject delivered = reports().first().toObject();
    EXPECT_EQ(delivered.value(QStringLiteral("server")).toInt(), 4);
    const QJsonObject report = delivered.value(QStringLiteral("report")).toObject();
    EXPECT_EQ(report.value(QStringLiteral("account")).toString(), QStringLiteral("it's me"));
    EXPECT_EQ(report.value(QStringLiteral("platform")).toString(), QStringLiteral("40"));
    EXPECT_EQ(report.value(QStringLiteral("local_time")).toString().size(), 19);
    EXPECT_TRUE(index(reporter).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fragment));
    EXPECT_TRUE(reporter->commitURLs().first().endsWith(QStringLiteral(":%1%2").arg(server().reportPorts().at(3)).arg(kReportPath)));

    // The next record goes to the server that answered first of all.
    const int firstServerBefore = count(kReportPath, QStringLiteral("report1"));
    YbLoginFailReport::addLoginFailRecordWithAccount({}, {}, QStringLiteral("SC_Login_Timeout"), {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return reports().size() == 2; }, kPatience));
    EXPECT_EQ(count(kReportPath, QStringLiteral("report1")), firstServerBefore);
}

TEST_F(LoginFailReporterTest, AFragmentThatFailedTenTimesIsDroppedUnsent)
{
    auto reporter = YbLoginFailReporter::createSingletonWithDBRelaPath(kFolder);
    for (int server = 1; server <= 4; ++server)
        scriptReportServer(server, 500, 1);
    YbLoginFailReport::addLoginFailRecordWithAccount(QStringLiteral("a"), {}, QStringLiteral("JN_PL_RA"), {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !reporter->isCommitting(); }, kPatience));
    QVariantList entries = index(reporter);
    QVariantMap entry = entries.first().toMap();
    entry.insert(QStringLiteral("fail"), 10);
    entry.insert(QStringLiteral("state"), 0);
    ASSERT_TRUE(platform::PropertyList::writeFile(reporter->getPathOfDBIndexFile(), QVariantList{entry},
                                                  platform::PropertyListFormat::Xml).ok());
    const int before = count(kReportPath, QStringLiteral("report1"));
    reporter->tryTriggerCommit();
    ASSERT_TRUE(testsupport::waitUntil([&] { return index(reporter).isEmpty(); }, kPatience));
    EXPECT_EQ(count(kReportPath, QStringLiteral("report1")), before);
    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(LoginFailReporterTest, RecordsRoundTripThroughTheirJsonAndFragments)
{
    YbLoginFailRecord record;
    EXPECT_EQ(YbLoginFailRecord::initWithSerializationString(record.JSONRepresentationExt()), record);
    EXPECT_EQ(record.dictionary().size(), 17);
    record.account = QStringLiteral("o'brien");
    record.appid = 9007199254740993ULL; // not representable as a double
    YbLoginFailRecordDB db(kFolder, QStringLiteral("QXLFR_test.f"));
    ASSERT_TRUE(db.openDB());
    ASSERT_TRUE(db.addArrayLoginFailRecord({record}));
    const auto read = db.getTopLoginFailRecord();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, record);
    EXPECT_TRUE(db.removeFrontRecordsWithAmount(1));
    EXPECT_FALSE(db.getTopLoginFailRecord());
    db.closeDB();
}

TEST(LoginFailReportCodes, ErrorNamesAndTexts)
{
    struct Case {
        std::int64_t code;
        bool unnamed;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {-1001, false, "Timeout", "连接超时"}, {-1002, true, "", "未知错误"},  {-1009, false, "NetworkFault", "网络故障"},
        {-1011, false, "ServerUnknown", "服务器发生未知错误"}, {-1, false, "Unknown", "未知错误"}, {-1200, true, "", "未知错误"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YbLoginFailReport::unknownfHttpOperationError(c.code), c.unnamed) << c.code;
        EXPECT_EQ(YbLoginFailReport::opCodeOfHttpOperationError(c.code), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(YbLoginFailReport::errorInfoOfHttpOperationError(c.code), QString::fromUtf8(c.text)) << c.code;
    }
}

} // namespace
} // namespace login_test
