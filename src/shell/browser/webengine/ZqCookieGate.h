#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

class QWebEngineCookieStore;

// A cookie stored through the engine reaches its network side asynchronously, so a load started
// right after could go out without it. Loads pass through here and wait until the cookies stored
// before them that apply to their address have arrived in the store. A cookie the engine refuses
// never arrives: those the cookie rules refuse (another domain, a public suffix, a domain
// attribute on an IP address) are never waited for, and should the engine refuse one that the
// rules accept, the loads go ahead after `kSafetyDelayMs` with a warning. Main thread.
class ZqCookieGate final : public QObject {
public:
    ZqCookieGate(QWebEngineCookieStore* store, QObject* parent);

    void store(const QNetworkCookie& cookie);
    // Runs `action` now when no cookie for `url` is on its way, else once the last one has
    // arrived; not at all once `context` is gone.
    void whenStored(const QUrl& url, QObject* context, std::function<void()> action);

    // Whether the engine takes `cookie` for pages at `url`.
    static bool applies(const QNetworkCookie& cookie, const QUrl& url);

    static constexpr int kSafetyDelayMs = 2000;

private:
    struct Waiting {
        QUrl url;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    bool awaited(const QUrl& url) const;
    void arrived(const QNetworkCookie& cookie);
    void release();
    void giveUp();

    QWebEngineCookieStore* m_store; // the profile's
    QList<QNetworkCookie> m_onTheirWay;
    QList<Waiting> m_waiting;
    QTimer m_safety;
};
