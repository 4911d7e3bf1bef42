#pragma once

#include "loopback_http/HttpResponse.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>

namespace testsupport {

// A reply that a refresh replacing a stored or shown list must not take for a list: its name
// for the failure message, and what goes over the wire.
struct HostileReply {
    QString name;
    int status = 200;
    QByteArray body;
    QByteArray contentType;
    bool reset = false; // the connection is reset instead

    // The stand-in backend's /control/script body that plays it for the next `times` requests of
    // `path` ("prefix" for a route whose values sit in its path).
    QJsonObject scriptedFor(const QString& path, int times = 1000, bool prefix = false) const;
    // The same reply for a test's own loopback server.
    loopback_http::HttpResponse response() const;
};

// A route's reply around a list: {"groups": list}, {"total": n, "data": list}, the bare list...
using ListEnvelope = std::function<QJsonValue(const QJsonValue& list)>;

// {key: list}.
ListEnvelope listUnder(const QString& key);
// {"total": entries, key: list}: a paged route whose count matches what it sends.
ListEnvelope countedListUnder(const QString& key);
// The list as the whole reply.
ListEnvelope bareList();

// The replies every such refresh is tested with, in the route's own envelope: 200 with an empty
// body, 200 with an object where the list belongs, a list of junk entries (a number, null, a
// text), a list of objects that are no records ([{}], and a group-like record whose id is a word
// and whose name a list), {"total": "many", "data": {...}}, a JSON body cut short, 500 with an
// HTML page, and a reset connection.
QList<HostileReply> hostileListReplies(const ListEnvelope& envelope);

// Scripts the reply for `path` on the backend behind `controlUrl`, and removes the script again.
void scriptHostileReply(const QUrl& controlUrl, const QString& path, const HostileReply& reply, bool prefix = false);
void clearScript(const QUrl& controlUrl, const QString& path, bool prefix = false);

} // namespace testsupport
