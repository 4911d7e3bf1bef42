#include "MultipartBody.h"

namespace devserver_test {

MultipartBody& MultipartBody::field(const QString& name, const QString& value)
{
    m_body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n"
            + value.toUtf8() + "\r\n";
    return *this;
}

MultipartBody& MultipartBody::bytesField(const QString& name, const QByteArray& value)
{
    m_body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n" + value + "\r\n";
    return *this;
}

MultipartBody& MultipartBody::file(const QString& name, const QString& fileName, const QByteArray& contentType,
                                   const QByteArray& data)
{
    m_body += "--" + kBoundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"; filename=\""
            + fileName.toUtf8() + "\"\r\nContent-Type: " + contentType + "\r\n\r\n" + data + "\r\n";
    return *this;
}

} // namespace devserver_test
