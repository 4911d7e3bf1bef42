#pragma once

#include "devserver/im/ImKeptMessageObserver.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <mutex>
#include <unordered_map>

namespace devserver::detail {

// The acknowledgement board of the application messages: which of each user's messages the
// IM server keeps unacknowledged, by application and code. The messenger names each message
// (a tag) as it sends it; the IM server tells the board, on its own queue, when it keeps one
// and when an acknowledgement takes it out; the platform's count URL reads the counts on the
// backend's state queue. Neither side ever waits for the other's queue, only for the board's
// lock, which is held for a few map operations and never while calling out.
//
// Thread-safe.
class AppMessageBoard final : public im::ImKeptMessageObserver {
public:
    // A new tag for a message of that application to that user.
    quint64 name(quint64 uid, quint32 appid, const QString& code);
    // Forgets a named message that was never handed to the IM server.
    void forget(quint64 tag);

    void kept(quint64 uid, quint64 tag) override;
    void acknowledged(quint64 uid, quint64 tag) override;

    // The user's unacknowledged messages of the application, for each code asked (0 for none).
    QHash<QString, qint64> counts(quint64 uid, quint32 appid, const QStringList& codes) const;

private:
    struct Named {
        quint64 uid = 0;
        quint32 appid = 0;
        QString code;
        bool kept = false;
    };
    struct AppKey {
        quint32 appid;
        QString code;
        bool operator<(const AppKey& other) const
        {
            return appid != other.appid ? appid < other.appid : code < other.code;
        }
    };

    mutable std::mutex m_lock;
    quint64 m_lastTag = 0;
    std::unordered_map<quint64, Named> m_named;
    std::unordered_map<quint64, std::map<AppKey, qint64>> m_unacknowledged; // by uid
};

} // namespace devserver::detail
