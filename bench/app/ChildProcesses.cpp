#include "ChildProcesses.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace child_processes {

namespace {

// The seeded student of the stand-in backend's demo seed.
const char* const kAccount = "zhanglei1";
const char* const kPassword = "tv100001";

} // namespace

std::optional<double> residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return std::nullopt;
}

std::optional<FilePages> residentPagesOf(qint64 pid, const QString& file)
{
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray path = QFileInfo(file).canonicalFilePath().toUtf8();
    FilePages pages;
    double* counted = nullptr; // the figure the current mapping's lines add to, none for another file
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            // A mapping's header: address range, permissions, offset, device, inode, path.
            const bool ours = fields.size() >= 6 && fields.mid(5).join(' ') == path;
            counted = !ours ? nullptr : fields[1].contains('x') ? &pages.codeMb : &pages.otherMb;
        } else if (counted && fields.size() >= 2 && fields[0] == "Rss:") {
            *counted += fields[1].toDouble() / 1024.0;
        }
    }
    return pages;
}

bool waitForLine(QProcess& process, const QElapsedTimer& clock, const QByteArray& awaited)
{
    while (clock.elapsed() < kPatienceMs && process.state() == QProcess::Running) {
        if (!process.canReadLine() && !process.waitForReadyRead(1000))
            continue;
        while (process.canReadLine()) {
            if (process.readLine().trimmed() == awaited)
                return true;
        }
    }
    return false;
}

void idle(QProcess& process, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms && process.state() == QProcess::Running) {
        if (process.waitForReadyRead(100))
            process.readAll();
    }
}

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

StandInBackend::StandInBackend(const QString& folder) : m_config(folder + QStringLiteral("/config/SysConfig.plist"))
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    m_process.start(QStringLiteral(TOVANE_DEVSERVER),
                    {QStringLiteral("--state"), folder + QStringLiteral("/state"), QStringLiteral("--print-config"), m_config});
    // It writes the configuration before it says it listens.
    m_listening = m_process.waitForStarted(kPatienceMs) && waitForListening(clock);
}

StandInBackend::~StandInBackend()
{
    stop(m_process);
}

bool StandInBackend::waitForListening(const QElapsedTimer& clock)
{
    while (clock.elapsed() < kPatienceMs && m_process.state() == QProcess::Running) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(1000))
            continue;
        while (m_process.canReadLine()) {
            if (m_process.readLine().startsWith("tovane-devserver: listening"))
                return true;
        }
    }
    return false;
}

bool rememberAccount(const QString& dataDir, const QString& config)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(TOVANE_REMEMBER_ACCOUNT),
                  {dataDir, config, QString::fromLatin1(kAccount), QString::fromLatin1(kPassword)});
    return process.waitForFinished(2 * kPatienceMs) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

} // namespace child_processes
