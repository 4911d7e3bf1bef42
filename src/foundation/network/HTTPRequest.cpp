#include "foundation/network/HTTPRequest.h"

namespace {

// Header names compare without regard to case.
QString valueOf(const HTTPHeaderFields& fields, const QString& name)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return QString();
}

} // namespace

QVariantMap toVariantMap(const HTTPHeaderFields& fields)
{
    QVariantMap map;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

QString HTTPRequest::valueForHTTPHeaderField(const QString& name) const
{
    return valueOf(headerFields, name);
}

void HTTPRequest::setValueForHTTPHeaderField(const QString& value, const QString& name)
{
    for (auto it = headerFields.begin(); it != headerFields.end();) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            it = headerFields.erase(it);
        else
            ++it;
    }
    if (!value.isNull())
        headerFields.insert(name, value);
}

QString HTTPResponse::mimeType() const
{
    return valueOf(headerFields, QStringLiteral("Content-Type")).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

QString HTTPResponse::valueForHTTPHeaderField(const QString& name) const
{
    return valueOf(headerFields, name);
}
