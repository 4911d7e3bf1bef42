#pragma once

#include "foundation/network/HTTPRequest.h"

#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>

// The cookie additions of the request types: the "Client-Type" cookie that the platform's web
// pages read, and cookies the caller puts into one request. Every one acts only for a URL of the
// office platform's own hosts (isOfficePlatformURL): for any other site the request and the
// shared cookie store stay as they were and the refusal is logged, so no cookie of the platform
// reaches a page the in-app browser happens to open. Any thread but the network queue's own.

// The shared cookie store's cookies for the URL (what a request that handles cookies sends).
QList<QNetworkCookie> sharedCookiesForURL(const QUrl& url);

// Lets the request handle cookies, stores `cookie` in the shared store as set by `url`, and sets
// the request's "Cookie" field to the store's cookies for the URL with this one.
void setCookie(HTTPRequest& request, const QNetworkCookie& cookie, const QUrl& url);

// setCookie() with "Client-Type" = "mobile" for the account service's cookie domain, path "/",
// for 2,629,743 seconds.
void setCookieForAppWeb(HTTPRequest& request, const QUrl& url);

// Stores "Client-Type" = "mobile" for the request URL's site (path "/", 31 days) in the shared
// store; the request's own fields stay unchanged. Its domain: "." and the host's last two labels
// when the host has more than two ("a.b.c.d" gives ".c.d"), else (and for an IP address) the
// host alone.
void setWebAppCookie(const HTTPRequest& request);

// Adds the cookie "name=value" to the request's "Cookie" field, for the request URL's host,
// path "/" (the request carries its cookies in that field). A missing or empty name or value
// adds nothing.
void addRequestCookies(HTTPRequest& request, const QString& name, const QString& value);

// The domain setWebAppCookie() gives a host's cookie.
QString webAppCookieDomain(const QString& host);
