#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace devserver::im {

// One open connection of the IM server, as its test controls list it.
struct ImConnectionInfo {
    enum class Stage {
        Connected, // no session check passed yet
        Verified,  // the session check passed; not yet a point of presence
        LoggedIn,  // a point of presence of its user
        Retired,   // replaced by a newer login of the same description, or logged out
    };

    quint64 id = 0;
    QString peer;  // "address:port"
    Stage stage = Stage::Connected;
    quint64 uid = 0;   // 0 until the session check passed
    quint64 point = 0; // 0 unless logged in
    QString pointDescription;
    quint16 status = 0; // presence status of the point
    QString pushToken;  // the point's push token (68); empty when none was given or it was cleared
    QDateTime connectedAt;
    // The command words of the first kCommandRecordLimit packets the client sent, in order, so
    // a test can read a login sequence as the server saw it.
    static constexpr qsizetype kCommandRecordLimit = 64;
    QList<quint16> commands;

    static QString stageName(Stage stage);
};

} // namespace devserver::im
