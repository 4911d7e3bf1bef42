#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace devserver::detail {

// One stored file of the file server: its bytes under a key, with the user who uploaded it
// (the owner a download names), the name it was uploaded as and its type.
struct Blob {
    QString key;
    quint64 owner = 0;
    QString name;
    QByteArray contentType = "application/octet-stream";
    QByteArray data;
    // Served without a length (chunked), as a server streaming a file it does not size.
    bool servedWithoutLength = false;
};

// The file server's files by key, in memory. A key is only ever a map key: nothing is
// written under a path a client chose.
//
// Not thread-safe: it lives on the backend's state queue.
class BlobStore {
public:
    // Whether a key may name a file here: 1 to 128 letters, digits, ".", "_" or "-", not
    // starting with "." (keys travel in URLs, messages and the client's file names).
    static bool isAcceptableKey(const QString& key);

    // Stores the blob; false, changing nothing, when its key is taken.
    bool add(Blob blob);
    const Blob* find(const QString& key) const;
    bool contains(const QString& key) const { return m_blobs.contains(key); }

private:
    QHash<QString, Blob> m_blobs;
};

} // namespace devserver::detail
