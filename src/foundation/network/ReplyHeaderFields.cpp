#include "foundation/network/ReplyHeaderFields.h"

HTTPHeaderFields headerFieldsOfRawHeaders(const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    HTTPHeaderFields fields;
    for (const auto& [name, value] : headers) {
        const QString key = QString::fromLatin1(name);
        const QString text = QString::fromUtf8(value);
        auto it = fields.find(key);
        if (it == fields.end())
            fields.insert(key, text);
        else
            it.value() += (key.compare(QLatin1String("Set-Cookie"), Qt::CaseInsensitive) == 0 ? QStringLiteral("\n") : QStringLiteral(", ")) + text;
    }
    return fields;
}
