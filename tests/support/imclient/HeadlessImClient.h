#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class AppMessageRecorder;

// The headless second client of the end-to-end tests (main.cpp lists its commands): one user's
// IM link, message handlers and user database, driven by text commands. Main thread only.
class HeadlessImClient {
public:
    struct Options {
        QString dataDir;
        QString resources;
        quint16 imPort = 0;
        quint64 uid = 0;
        QString sid;
        quint32 unit = 0;
        QStringList groups; // "<gid>:<type>"
        // The stand-in backend's client configuration (its REST services and IM server): with
        // it the client runs the group module on its stores in place of the in-memory groups.
        QString config{};
        // The product's app id, which starts the point's description: a second point of a
        // user logged in elsewhere on this machine needs another one, or it replaces that point.
        quint32 appId = 1000132;
        // Timers move only with the "advance" command.
        bool virtualClock = false;
        // What the real clock tells at the start (the test's own time); invalid: the system's.
        QDateTime now{};
    };

    explicit HeadlessImClient(Options options);

    // The configuration, the user database, the handlers; then the link is allowed to connect.
    bool start();
    // Closes the link and the databases.
    void stop();
    // Runs one command line and prints its answer.
    void run(const QString& line);

private:
    // The backend's configuration when given, else one naming the IM server on loopback.
    bool useConfiguration() const;
    // The group commands (join-group, quit-group, confirm-group, refresh-groups, group); false
    // for another command.
    bool runGroupCommand(const QStringList& words);

    Options m_options;
    // What the "app-messages" command reports; made at start.
    std::shared_ptr<AppMessageRecorder> m_appMessages;
};
