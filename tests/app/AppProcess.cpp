#include "AppProcess.h"

#include "testsupport/Wait.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/types.h>

using namespace std::chrono_literals;

namespace appprocess {

namespace {

QProcess* startIn(QObject* parent, const QStringList& arguments, const QProcessEnvironment& environment)
{
    auto* process = new QProcess(parent);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QStringLiteral(TOVANE_APP_PATH), arguments);
    return process;
}

} // namespace

QProcess* start(QObject* parent, const QStringList& arguments)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return startIn(parent, arguments, environment);
}

QProcess* startWithoutSessionBus(QObject* parent, const QStringList& arguments, const QString& noBus)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + noBus);
    return startIn(parent, arguments, environment);
}

QProcess* startWithoutDisplay(QObject* parent, const QStringList& arguments)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    return startIn(parent, arguments, environment);
}

bool waitForOutput(QProcess& app, QByteArray& output, const QByteArray& text)
{
    if (!app.waitForStarted(10000))
        return false;
    return testsupport::waitUntil([&] {
        output += app.readAll();
        return output.contains(text);
    }, 60s);
}

bool waitForWindow(QProcess& app, QByteArray& output)
{
    return waitForOutput(app, output, "window shown (320x568)");
}

bool stop(QProcess& app, int signal)
{
    ::kill(static_cast<pid_t>(app.processId()), signal);
    return testsupport::waitUntil([&] { return app.state() == QProcess::NotRunning; }, 30s);
}

} // namespace appprocess
