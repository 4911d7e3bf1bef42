#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include "foundation/network/HTTPRequest.h"

// The body of a multipart/form-data request, built part by part in the caller's
// constructing-body block.
class MultipartFormData {
public:
    MultipartFormData();

    // A file part: Content-Disposition with the name and file name, and the content type.
    void appendPartWithFileData(const QByteArray& data, const QString& name, const QString& fileName,
                                const QString& mimeType);
    // The file at the path, under its own file name and a content type guessed from it.
    platform::Status appendPartWithFileURL(const QString& path, const QString& name);
    // A plain form field.
    void appendPartWithFormData(const QByteArray& data, const QString& name);
    // A part with the caller's own header fields.
    void appendPartWithHeaders(const HTTPHeaderFields& headers, const QByteArray& body);

    const QString& boundary() const { return m_boundary; }
    // "multipart/form-data; boundary=...".
    QString contentType() const;
    // The encoded body with the closing boundary.
    QByteArray body() const;

private:
    struct Part {
        HTTPHeaderFields headers;
        QByteArray body;
    };

    QString m_boundary;
    QList<Part> m_parts;
};
