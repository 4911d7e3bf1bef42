#pragma once

#include <QList>
#include <QString>

#include <chrono>
#include <utility>

namespace devserver::im {

// How to start the server lookup. It listens on 127.0.0.1 only and answers every request with
// the same reply: the IM server's address, the two relay addresses, and the name/value text.
struct LookupServerOptions {
    // 0: a free port.
    quint16 port = 0;
    // IPv4 addresses in dotted form; an empty relay address is sent as 0 (none).
    QString imAddress = QStringLiteral("127.0.0.1");
    quint16 imPort = 0;
    QString stunAddress;
    quint16 stunPort = 0;
    QString turnAddress;
    quint16 turnPort = 0;
    // The name/value pairs of the text, in order, joined by "|": "SFS" names the shared file
    // server's URL. Names and values cannot hold "|" or a zero byte.
    QList<std::pair<QString, QString>> entries;
    // A connection that has not sent its whole request by then is closed.
    std::chrono::seconds requestTimeout{10};
};

} // namespace devserver::im
