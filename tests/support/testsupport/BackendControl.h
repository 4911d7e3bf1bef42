#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

namespace testsupport {

// The stand-in backend's control port (plain HTTP): scripted replies, counters. Each exchange
// waits on the calling thread, running its events, for at most 10 s; a status other than 200
// fails the test.
class BackendControl {
public:
    explicit BackendControl(QUrl controlUrl);

    // The answer's object (empty when it is none).
    QJsonObject post(const QString& path, const QJsonObject& body) const;
    QJsonObject get(const QString& path) const;
    // How many requests for `path` the backend's `site` ("main", ...) has counted.
    int count(const QString& path, const QString& site = QStringLiteral("main")) const;

private:
    QByteArray exchange(const QString& path, const QByteArray* body) const;

    QUrl m_controlUrl;
};

} // namespace testsupport
