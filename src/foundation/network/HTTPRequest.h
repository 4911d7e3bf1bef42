#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// Header fields by name. Names keep the spelling they were set with.
using HTTPHeaderFields = QMap<QString, QString>;

// The header fields as a dictionary (for logs and replies that carry them as values).
QVariantMap toVariantMap(const HTTPHeaderFields& fields);

// One HTTP request as the request layer sends it.
struct HTTPRequest {
    QString method = QStringLiteral("GET");
    QUrl url;
    HTTPHeaderFields headerFields;
    QByteArray body;
    // The file-body form: when set, the body is this file's bytes, read from disk while the
    // request goes out (never held in memory as a whole), and `body` is not sent. The file must
    // stay unchanged until the request has finished; its size goes out as "Content-Length".
    QString bodyFilePath;
    // Seconds until the request fails as timed out.
    double timeoutInterval = 60;
    // Whether the shared cookie store's cookies are sent and received ones stored. Off, the
    // caller puts any cookie into the header fields itself.
    bool shouldHandleCookies = true;

    QString valueForHTTPHeaderField(const QString& name) const;
    void setValueForHTTPHeaderField(const QString& value, const QString& name);
};

// The status and header fields of a reply.
struct HTTPResponse {
    QUrl url;
    int statusCode = 0;
    HTTPHeaderFields headerFields;

    // The media type of the body, lower case and without parameters ("application/json").
    QString mimeType() const;
    QString valueForHTTPHeaderField(const QString& name) const;
};
