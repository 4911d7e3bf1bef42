#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <cstdint>

// The header record of one HTTP response, as the older framework's request object hands it on.
struct YbHttpURLResponse {
    QUrl url;
    int statusCode = 0;
    QList<QPair<QByteArray, QByteArray>> headerFields;
    // The length the response announced; -1 when it gave none.
    std::int64_t expectedContentLength = -1;

    QByteArray headerField(const QByteArray& name) const;
};
