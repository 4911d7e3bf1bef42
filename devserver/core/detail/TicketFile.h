#pragma once

#include "devserver/core/detail/SessionStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace devserver::detail {

// The login tickets the backend has handed out, kept in its state folder so that a client that
// remembers one still logs in by it after the backend restarts. The file holds SHA-256 digests
// of each ticket and of its cipher key, never the texts, with the identity, the login kind and
// whether it was revoked; only its owner may read it.
class TicketFile {
public:
    struct Entry {
        QByteArray ticketDigest;
        QByteArray blowfishDigest;
        quint64 uid = 0;
        LoginKind kind = LoginKind::JobNumber;
        bool revoked = false;
    };

    // The entries of the file; none when it does not exist. Entries that do not parse are
    // skipped with a log line.
    static QList<Entry> read(const QString& path);
    // Replaces the file with the entries, atomically. False (and logged) when it cannot.
    static bool write(const QString& path, const QList<Entry>& entries);
};

} // namespace devserver::detail
