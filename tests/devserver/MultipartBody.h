#pragma once

#include <QByteArray>
#include <QString>

namespace devserver_test {

// A multipart/form-data body written by the tests themselves, so that a test can also cut it
// short or bend it.
class MultipartBody {
public:
    MultipartBody& field(const QString& name, const QString& value);
    // A field holding bytes as they are (a picture sent as a plain field).
    MultipartBody& bytesField(const QString& name, const QByteArray& value);
    MultipartBody& file(const QString& name, const QString& fileName, const QByteArray& contentType, const QByteArray& data);

    // The whole body, closing delimiter included.
    QByteArray bytes() const { return m_body + "--" + kBoundary + "--\r\n"; }
    QByteArray contentType() const { return "multipart/form-data; boundary=" + kBoundary; }

private:
    static inline const QByteArray kBoundary = "----tovane-test-boundary-7MA4YWxkTrZu0gW";
    QByteArray m_body;
};

} // namespace devserver_test
