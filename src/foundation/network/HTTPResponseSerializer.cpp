#include "foundation/network/HTTPResponseSerializer.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "foundation/network/URLErrors.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

namespace {

// The values QJsonDocument::toVariant gives, with each distinct key made once per reply: a list
// of records repeats the same few keys thousands of times, and every copy was a string made on
// the network thread and freed on the thread that read the records. The object's keys come in
// order, so each is appended at the map's end without comparing it with the others.
class JsonToVariant {
public:
    QVariant value(const QJsonValue& json)
    {
        switch (json.type()) {
        case QJsonValue::Array:
            return list(json.toArray());
        case QJsonValue::Object:
            return map(json.toObject());
        default:
            return json.toVariant();
        }
    }

    QVariantList list(const QJsonArray& array)
    {
        QVariantList values;
        values.reserve(array.size());
        for (const QJsonValue& item : array)
            values.append(value(item));
        return values;
    }

    QVariantMap map(const QJsonObject& object)
    {
        QVariantMap values;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            values.insert(values.cend(), sharedKey(it.key()), value(it.value()));
        return values;
    }

private:
    QString sharedKey(const QString& key)
    {
        auto known = m_keys.constFind(key);
        if (known == m_keys.constEnd())
            known = m_keys.insert(key);
        return *known;
    }

    QSet<QString> m_keys;
};

} // namespace

bool HTTPResponseSerializer::validateResponse(const HTTPResponse& response, const QByteArray& data,
                                              std::optional<platform::Error>& error) const
{
    // A bad status wins over a bad content type: an error page is reported by its status.
    std::optional<platform::Error> failure;
    if (m_contentTypes && !data.isEmpty() && !m_contentTypes->contains(response.mimeType())) {
        failure = platform::Error::make(
            kErrorDomain, URLErrors::CannotDecodeContentData,
            QStringLiteral("Request failed: unacceptable content-type: %1").arg(response.mimeType()));
    }
    if (m_statusCodes && (response.statusCode < m_statusCodes->first || response.statusCode > m_statusCodes->second)
        && !m_alsoAcceptable.contains(response.statusCode)) {
        failure = platform::Error::make(kErrorDomain, URLErrors::BadServerResponse,
                                        QStringLiteral("Request failed: %1 (%2)")
                                            .arg(HTTPRequestOperation::localizedStringForStatusCode(response.statusCode))
                                            .arg(response.statusCode));
    }
    if (!failure)
        return true;
    failure->userInfo.insert(URLErrors::kFailingURLStringKey, response.url.toString());
    error = std::move(failure);
    return false;
}

QVariant HTTPResponseSerializer::responseObjectForResponse(const HTTPResponse& response, const QByteArray& data,
                                                           std::optional<platform::Error>& error) const
{
    validateResponse(response, data, error);
    return data;
}

JSONResponseSerializer::JSONResponseSerializer()
{
    setAcceptableContentTypes(QStringList{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                          QStringLiteral("text/javascript")});
}

QVariant JSONResponseSerializer::responseObjectForResponse(const HTTPResponse& response, const QByteArray& data,
                                                           std::optional<platform::Error>& error) const
{
    std::optional<platform::Error> validationError;
    validateResponse(response, data, validationError);
    if (data.trimmed().isEmpty()) {
        error = validationError;
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        platform::Error failure = platform::Error::make(
            kParseErrorDomain, kParseErrorCode,
            QStringLiteral("The data couldn't be read because it isn't in the correct format."),
            parseError.errorString());
        if (validationError) {
            validationError->userInfo.insert(platform::Error::kUnderlyingErrorKey, failure.localizedDescription());
            error = validationError;
        } else {
            error = failure;
        }
        return {};
    }
    error = validationError;
    JsonToVariant convert;
    if (document.isArray())
        return convert.list(document.array());
    return document.isObject() ? QVariant(convert.map(document.object())) : document.toVariant();
}
