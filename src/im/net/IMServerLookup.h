#pragma once

#include "platform/Result.h"

#include <QByteArrayView>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace im {

// What a lookup reply names.
struct IMLBSReply {
    // The IM server, when the reply gives both a non-zero address and port.
    std::optional<QString> strHost;
    quint16 nPort = 0;
    // The shared file server's URL, when the text names one ("SFS").
    std::optional<QString> shareFileServerURL;
};

// How long each step of a lookup may take.
struct IMServerLookupTimeouts {
    std::chrono::milliseconds resolve{5000};
    std::chrono::milliseconds connect{5000};
    // From the request written to the whole reply read.
    std::chrono::milliseconds read{5000};
};

// The IM server lookup: one short TCP connection to the lookup server, the 20-byte request,
// and the reply that names the IM server, two relays (only logged) and a "|"-separated
// name/value text.
//
// Each step has a time-out, so a lookup server that does not resolve, accept or answer cannot
// hold the IM service's queue for long (see docs/im-wire.md).
class IMServerLookup {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.im.lookup");
    enum ErrorCode { ResolveFailed = 1, ResolveTimedOut, ConnectFailed, ConnectTimedOut, WriteFailed, ReadFailed, ReadTimedOut };

    // A reply body is at most this long; a reply announcing more is never accepted.
    static constexpr quint32 kMaxBodyLength = 2048;

    using Timeouts = IMServerLookupTimeouts;

    // Resolves a host name, blocking; the system's resolver unless a test gives another.
    using Resolver = std::function<QList<QHostAddress>(const QString& host)>;
    static QList<QHostAddress> systemResolver(const QString& host);

    // The lookup server's host name and port.
    IMServerLookup(QString host, quint16 port, Timeouts timeouts = {}, Resolver resolver = systemResolver);

    // Looks the IM server up, blocking the calling thread (the IM service's queue) for at most
    // the three time-outs together. Every failure is logged.
    platform::Result<IMLBSReply> updateLBS() const;

    // The first IPv4 address of the host, or none (also when resolving takes longer than the
    // time-out; the resolver then finishes on its own thread and its answer is dropped).
    platform::Result<QHostAddress> lookupHost() const;

    // The reply, when the bytes received so far hold a whole, valid one; nothing when more are
    // to be read or the mark or the announced length is wrong. Bytes after the body are ignored.
    static std::optional<IMLBSReply> parseLBSPacket(QByteArrayView bytes);
    // "a.b.c.d", most significant byte first.
    static QString formatIP(quint32 address);

private:
    QString m_host;
    quint16 m_port;
    Timeouts m_timeouts;
    Resolver m_resolver;
};

} // namespace im
