#include "ImClientProcess.h"

#include "platform/Clock.h"

#include <QDeadlineTimer>
#include <QJsonDocument>

ImClientProcess::ImClientProcess(const Options& options)
{
    QStringList arguments{QStringLiteral("--data-dir"), options.dataDir,
                          QStringLiteral("--resources"), QStringLiteral(TOVANE_RESOURCES_DIR),
                          QStringLiteral("--im-port"), QString::number(options.imPort),
                          QStringLiteral("--uid"), QString::number(options.uid),
                          QStringLiteral("--sid"), options.sid,
                          QStringLiteral("--unit"), QString::number(options.unit),
                          // The test's day, which the test process chose, rather than the machine's.
                          QStringLiteral("--now"), platform::Clock::shared().now().toString(Qt::ISODateWithMs)};
    for (const QString& group : options.groups)
        arguments << QStringLiteral("--group") << group;
    if (options.virtualClock)
        arguments << QStringLiteral("--virtual-clock");
    if (options.appId != 0)
        arguments << QStringLiteral("--app-id") << QString::number(options.appId);
    if (!options.config.isEmpty())
        arguments << QStringLiteral("--config") << options.config;
    m_process.start(QStringLiteral(TOVANE_IMCLIENT), arguments);
    m_process.waitForStarted();
}

ImClientProcess::~ImClientProcess()
{
    if (isRunning()) {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
    }
    m_process.waitForFinished();
}

std::optional<QList<QJsonObject>> ImClientProcess::command(const QString& line, std::chrono::milliseconds patience)
{
    if (!isRunning())
        return std::nullopt;
    m_process.write(line.toUtf8() + '\n');
    QList<QJsonObject> answer;
    const QDeadlineTimer deadline(patience);
    while (true) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end >= 0) {
            const QJsonObject object = QJsonDocument::fromJson(m_buffer.left(end)).object();
            m_buffer.remove(0, end + 1);
            if (object.contains(QStringLiteral("end")))
                return answer;
            answer.append(object);
            continue;
        }
        if (deadline.hasExpired() || !isRunning())
            return std::nullopt;
        if (m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            m_buffer += m_process.readAllStandardOutput();
    }
}

QList<QJsonObject> ImClientProcess::rows(quint64 peer)
{
    return command(QStringLiteral("rows %1").arg(peer)).value_or(QList<QJsonObject>());
}

QList<QJsonObject> ImClientProcess::groupRows(const QString& gid)
{
    return command(QStringLiteral("group-rows %1").arg(gid)).value_or(QList<QJsonObject>());
}
