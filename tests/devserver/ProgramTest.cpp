#include "TestHttpClient.h"

#include "platform/PropertyList.h"

#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>

#include <gtest/gtest.h>

#include <csignal>

using namespace std::chrono_literals;
using devserver_test::HttpResult;
using devserver_test::TestHttpClient;

namespace {

struct RunningProgram {
    std::unique_ptr<QProcess> process;
    QByteArray output;
    quint16 port = 0;
    quint16 controlPort = 0;
};

// Starts the program and waits for its "listening" line.
RunningProgram startProgram(const QStringList& arguments)
{
    RunningProgram program;
    program.process = std::make_unique<QProcess>();
    program.process->start(QStringLiteral(TOVANE_DEVSERVER_PATH), arguments);
    const QRegularExpression listening(QStringLiteral("listening https=(\\d+) control=(\\d+) reports=(\\d+,){3}\\d+"));
    testsupport::waitUntil([&] {
        program.output += program.process->readAllStandardOutput();
        const auto match = listening.match(QString::fromUtf8(program.output));
        if (match.hasMatch()) {
            program.port = match.captured(1).toUShort();
            program.controlPort = match.captured(2).toUShort();
        }
        return program.port != 0 || program.process->state() == QProcess::NotRunning;
    }, 60s);
    return program;
}

int stop(RunningProgram& program, int signal)
{
    ::kill(static_cast<pid_t>(program.process->processId()), signal);
    EXPECT_TRUE(testsupport::waitUntil([&] { return program.process->state() == QProcess::NotRunning; }, 30s));
    EXPECT_EQ(program.process->exitStatus(), QProcess::NormalExit);
    // A sanitizer's report at shutdown is the usual reason for a non-zero status: show it.
    EXPECT_EQ(program.process->exitCode(), 0) << program.process->readAllStandardError().toStdString();
    return program.process->exitCode();
}

} // namespace

TEST(DevServerProgram, ServesWritesTheClientConfigAndQuitsCleanlyOnEachSignal)
{
    testsupport::TempDir state;
    const QString config = state.filePath(QStringLiteral("config/SysConfig.plist"));
    QByteArray firstCa;
    for (int signal : {SIGTERM, SIGINT}) {
        RunningProgram program = startProgram({QStringLiteral("--state"), state.path(), QStringLiteral("--print-config"), config,
                                               QStringLiteral("--enrol-date"), QStringLiteral("2024-09-02"),
                                               QStringLiteral("--microblog-path"), QStringLiteral("api")});
        ASSERT_NE(program.port, 0) << program.output.toStdString() << program.process->readAllStandardError().toStdString();
        EXPECT_TRUE(program.output.contains("zhangzihan")) << "the demo accounts are listed";
        EXPECT_TRUE(program.output.contains("tv200001"));

        const auto sysConfig = platform::PropertyList::readFile(config);
        ASSERT_TRUE(sysConfig);
        const QVariantMap node = sysConfig.value().toMap().value(QStringLiteral("OUTER_SERVER")).toMap();
        EXPECT_EQ(node.value(QStringLiteral("WEM_API_URL")).toMap().value(QStringLiteral("RegisterVexo")).toString(),
                  QStringLiteral("https://127.0.0.1:%1/securitycentre").arg(program.port));
        EXPECT_EQ(node.value(QStringLiteral("WEIBO_API_URL")).toMap().value(QStringLiteral("main_url_v2")).toString(),
                  QStringLiteral("127.0.0.1:%1/api").arg(program.port));
        const QVariantMap welcome = node.value(QStringLiteral("WELCOME_NEW_API_URL")).toMap();
        EXPECT_EQ(welcome.value(QStringLiteral("entrancetime_year")).toString(), QStringLiteral("2024"));
        EXPECT_EQ(welcome.value(QStringLiteral("entrancetime_day")).toString(), QStringLiteral("2"));
        const auto settings = platform::PropertyList::readFile(state.filePath(QStringLiteral("config/Settings.plist")));
        ASSERT_TRUE(settings);
        QFile ca(QDir(state.filePath(QStringLiteral("config"))).filePath(settings.value().toMap().value(QStringLiteral("ExtraCAFile")).toString()));
        ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
        const QByteArray caPem = ca.readAll();
        if (firstCa.isEmpty())
            firstCa = caPem;
        EXPECT_EQ(caPem, firstCa) << "a second start keeps the CA of the state folder";

        // A client that trusts that CA logs in.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setCaCertificates(QSslCertificate::fromData(caPem));
        TestHttpClient client(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(program.port)), ssl);
        const HttpResult login = client.postJson(QStringLiteral("/passport/login1"),
                                                 {{QStringLiteral("account"), QStringLiteral("T2001@1001")},
                                                  {QStringLiteral("password"), QStringLiteral("tv200001")},
                                                  {QStringLiteral("blowfish"), QStringLiteral("b")}});
        EXPECT_EQ(login.status, 200) << login.body.toStdString();
        TestHttpClient controls(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(program.controlPort)), {});
        EXPECT_EQ(controls.get(QStringLiteral("/control/counts")).status, 200);

        EXPECT_EQ(stop(program, signal), 0) << "signal " << signal;
    }
}

TEST(DevServerProgram, RefusesWrongOptionsAndListsItsOwn)
{
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "--print-config"},
        {{QStringLiteral("--port"), QStringLiteral("70000")}, 2, "--port"},
        {{QStringLiteral("--bogus")}, 2, "bogus"},
        {{QStringLiteral("--enrol-date"), QStringLiteral("1 September")}, 2, "--enrol-date"},
        {{QStringLiteral("--microblog-path"), QStringLiteral("../api")}, 2, "--microblog-path"},
        {{QStringLiteral("--address"), QStringLiteral("0.0.0.0"), QStringLiteral("--state"), QDir::tempPath()}, 1, "loopback"},
        {{QStringLiteral("--seed"), QStringLiteral("/nonexistent.json"), QStringLiteral("--state"), QDir::tempPath()}, 1, "seed"},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(TOVANE_DEVSERVER_PATH), c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000)) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(process.exitCode(), c.exitCode) << c.arguments.join(u' ').toStdString();
        const QByteArray text = process.readAllStandardOutput() + process.readAllStandardError();
        EXPECT_TRUE(text.contains(c.says)) << c.arguments.join(u' ').toStdString() << ": " << text.toStdString();
    }
}
