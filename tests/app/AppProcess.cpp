#include "AppProcess.h"

#include "testsupport/Wait.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/types.h>

using namespace std::chrono_literals;

namespace appprocess {

QProcess* start(QObject* parent, const QStringList& arguments)
{
    auto* process = new QProcess(parent);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(TOVANE_APP_PATH), arguments);
    return process;
}

bool waitForWindow(QProcess& app, QByteArray& output)
{
    if (!app.waitForStarted(10000))
        return false;
    return testsupport::waitUntil([&] {
        output += app.readAll();
        return output.contains("window shown (320x568)");
    }, 60s);
}

bool stop(QProcess& app, int signal)
{
    ::kill(static_cast<pid_t>(app.processId()), signal);
    return testsupport::waitUntil([&] { return app.state() == QProcess::NotRunning; }, 30s);
}

} // namespace appprocess
