#include "DevServerFixture.h"

using namespace devserver_test;

namespace {

QJsonObject failureReport()
{
    QJsonObject report{{QStringLiteral("appid"), 1000132}, {QStringLiteral("productver"), 1000000}};
    for (const char* key : {"product", "vername", "account", "platform", "devicename", "device_imei", "clientiplist",
                            "clientdnslist", "nettype", "osinfo", "local_time", "host", "host_ip", "errorinfo"})
        report.insert(QLatin1String(key), QString());
    report.insert(QStringLiteral("opcode"), QStringLiteral("SC_Login_Timeout"));
    report.insert(QStringLiteral("account"), QStringLiteral("zhangzihan"));
    return report;
}

} // namespace

TEST_F(DevServerTest, FailureReportsArriveOverPlainHttpOnEachOfTheFourServers)
{
    const QList<quint16> ports = server().reportPorts();
    ASSERT_EQ(ports.size(), 4);
    for (int server = 0; server < 4; ++server) {
        TestHttpClient report(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(ports.at(server))), {});
        QJsonObject body = failureReport();
        body.insert(QStringLiteral("errorinfo"), QStringLiteral("server %1").arg(server + 1));
        const HttpResult result = report.postJson(QStringLiteral("/report/api/submiterror"), body);
        EXPECT_EQ(result.status, 200) << result.body.toStdString();
        EXPECT_EQ(count(QStringLiteral("/report/api/submiterror"), QStringLiteral("report%1").arg(server + 1)), 1);
    }
    const QJsonArray received = controls().get(QStringLiteral("/control/reports")).json().value(QStringLiteral("reports")).toArray();
    ASSERT_EQ(received.size(), 4);
    EXPECT_EQ(received.at(2).toObject().value(QStringLiteral("server")).toInt(), 3);
    EXPECT_EQ(received.at(2).toObject().value(QStringLiteral("report")).toObject().value(QStringLiteral("errorinfo")).toString(),
              QStringLiteral("server 3"));
}

TEST_F(DevServerTest, ReportsThatDoNotReadAreRefused)
{
    TestHttpClient report(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server().reportPorts().at(0))), {});
    QJsonObject unknownKey = failureReport();
    unknownKey.insert(QStringLiteral("password"), QStringLiteral("x"));
    QJsonObject textAppid = failureReport();
    textAppid.insert(QStringLiteral("appid"), QStringLiteral("app"));
    QJsonObject noOpcode = failureReport();
    noOpcode.remove(QStringLiteral("opcode"));
    for (const QJsonObject& body : {unknownKey, textAppid, noOpcode}) {
        const HttpResult result = report.postJson(QStringLiteral("/report/api/submiterror"), body);
        EXPECT_EQ(result.status, 400);
        EXPECT_TRUE(result.hasMessage());
    }
    EXPECT_EQ(report.postJson(QStringLiteral("/report/api/other"), failureReport()).status, 404);
    EXPECT_TRUE(controls().get(QStringLiteral("/control/reports")).json().value(QStringLiteral("reports")).toArray().isEmpty());
}
