#include "foundation/network/MultipartFormData.h"

#include "foundation/network/URLErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace {

// Quotes a value of a Content-Disposition parameter.
QString quoted(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.remove(QLatin1Char('\r'));
    escaped.remove(QLatin1Char('\n'));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

MultipartFormData::MultipartFormData()
    : m_boundary(QStringLiteral("Boundary+%1%2")
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                     .toUpper())
{
}

void MultipartFormData::appendPartWithFileData(const QByteArray& data, const QString& name,
                                               const QString& fileName, const QString& mimeType)
{
    HTTPHeaderFields headers;
    headers.insert(QStringLiteral("Content-Disposition"),
                   QStringLiteral("form-data; name=%1; filename=%2").arg(quoted(name), quoted(fileName)));
    headers.insert(QStringLiteral("Content-Type"), mimeType);
    appendPartWithHeaders(headers, data);
}

platform::Status MultipartFormData::appendPartWithFileURL(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return platform::Error::make(URLErrors::kDomain, URLErrors::ResourceUnavailable,
                                     QStringLiteral("The file \"%1\" could not be read: %2").arg(path, file.errorString()));
    const QString mimeType = QMimeDatabase().mimeTypeForFile(path).name();
    appendPartWithFileData(file.readAll(), name, QFileInfo(path).fileName(), mimeType);
    return {};
}

void MultipartFormData::appendPartWithFormData(const QByteArray& data, const QString& name)
{
    HTTPHeaderFields headers;
    headers.insert(QStringLiteral("Content-Disposition"), QStringLiteral("form-data; name=%1").arg(quoted(name)));
    appendPartWithHeaders(headers, data);
}

void MultipartFormData::appendPartWithHeaders(const HTTPHeaderFields& headers, const QByteArray& body)
{
    m_parts.append({headers, body});
}

QString MultipartFormData::contentType() const
{
    return QStringLiteral("multipart/form-data; boundary=") + m_boundary;
}

QByteArray MultipartFormData::body() const
{
    const QByteArray delimiter = "--" + m_boundary.toUtf8();
    QByteArray out;
    for (const Part& part : m_parts) {
        out += delimiter + "\r\n";
        // Content-Disposition first, as servers expect.
        const QString disposition = part.headers.value(QStringLiteral("Content-Disposition"));
        if (!disposition.isNull())
            out += "Content-Disposition: " + disposition.toUtf8() + "\r\n";
        for (auto it = part.headers.cbegin(); it != part.headers.cend(); ++it) {
            if (it.key() != QLatin1String("Content-Disposition"))
                out += it.key().toUtf8() + ": " + it.value().toUtf8() + "\r\n";
        }
        out += "\r\n" + part.body + "\r\n";
    }
    out += delimiter + "--\r\n";
    return out;
}
