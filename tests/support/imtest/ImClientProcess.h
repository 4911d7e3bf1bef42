#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>

// The headless second client (tests/support/imclient) as a child process: started for one
// user against an IM server on loopback, driven by its line commands.
class ImClientProcess {
public:
    struct Options {
        QString dataDir;
        quint16 imPort = 0;
        quint64 uid = 0;
        QString sid;
        quint32 unit = 0;
        QStringList groups;
        // Its timers move only with the "advance" command.
        bool virtualClock = false;
        // The product's app id, which names its point (0: the client's own); another one than
        // this process's makes the same user's second point beside this one.
        quint32 appId = 0;
        // The stand-in backend's client configuration: the client runs the group module too.
        QString config{};
    };

    explicit ImClientProcess(const Options& options);
    ~ImClientProcess();

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Sends the command and answers the JSON lines it printed before its end line; nothing when
    // the client did not answer in time (or died).
    std::optional<QList<QJsonObject>> command(const QString& line,
                                              std::chrono::milliseconds patience = std::chrono::seconds(60));
    // The stored one-to-one rows with the peer (or of the group), oldest first.
    QList<QJsonObject> rows(quint64 peer);
    QList<QJsonObject> groupRows(const QString& gid);
    // What the client wrote on its standard error so far.
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
    QByteArray m_buffer;
};
