#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <mutex>
#include <optional>

// The filling of the session placeholders that public-service addresses carry, one per process.
// It sits below the messages, whose picture and voice contents fill their addresses with it; the
// account manager of the public-service module answers the same filling. Any thread.
class PublicSrvUrlPlaceholders {
public:
    static std::shared_ptr<PublicSrvUrlPlaceholders> instance();

    // The address with "{sid}" (in any letter case) replaced by the session id, "{uid}" (in any
    // case) by the current user's id and "{cid}" (exactly so written) by the product's cloud id;
    // an address without placeholders comes back unchanged, a null one null. Only an https
    // address of one of the session hosts is filled: account content may carry any address, and
    // the session id must not reach another site. Any other address comes back unfilled.
    QString replaceSidAndUidContainsInURL(const QString& url) const;

    // The origins (scheme, host and port) whose addresses get the placeholders filled; nothing
    // restores the default: the office platform's configured hosts and the public platform's.
    void setSessionHosts(std::optional<QList<QUrl>> hosts);
    bool isSessionHost(const QUrl& url) const;

private:
    mutable std::mutex m_mutex;
    std::optional<QList<QUrl>> m_sessionHosts; // guarded by m_mutex
};
