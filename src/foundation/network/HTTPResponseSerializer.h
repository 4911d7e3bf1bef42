#pragma once

#include "foundation/network/HTTPRequest.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <optional>

// Turns a reply into the response object of a request and judges whether it is acceptable.
// This base accepts the statuses 200 to 299 and any content type, and answers the body bytes
// unparsed. Immutable once configured; used from any thread.
class HTTPResponseSerializer {
public:
    // The domain of a reply that is not acceptable: BadServerResponse (-1011) for its status,
    // CannotDecodeContentData (-1016) for its content type.
    static inline const QString kErrorDomain = QStringLiteral("tovane.http.serialization.response");

    HTTPResponseSerializer() = default;
    virtual ~HTTPResponseSerializer() = default;

    // Statuses outside [first, last] fail; no range accepts every status.
    void setAcceptableStatusCodes(std::optional<std::pair<int, int>> range) { m_statusCodes = range; }
    // Statuses outside the range that are answers all the same: a service that answers 404
    // when it has nothing of the kind asked for.
    void setAlsoAcceptableStatusCodes(QList<int> codes) { m_alsoAcceptable = std::move(codes); }
    // Content types other than these fail; no list accepts every type.
    void setAcceptableContentTypes(std::optional<QStringList> types) { m_contentTypes = std::move(types); }

    // The response object for the reply; `error` receives the reason it is not acceptable or
    // could not be parsed (a body that parses stays the object even then).
    virtual QVariant responseObjectForResponse(const HTTPResponse& response, const QByteArray& data,
                                               std::optional<platform::Error>& error) const;

protected:
    // Whether status and content type are acceptable; fills `error` when not.
    bool validateResponse(const HTTPResponse& response, const QByteArray& data,
                          std::optional<platform::Error>& error) const;

private:
    std::optional<std::pair<int, int>> m_statusCodes = std::pair(200, 299);
    QList<int> m_alsoAcceptable;
    std::optional<QStringList> m_contentTypes;
};

// Parses the body as JSON (a QVariantMap or QVariantList with exact 64-bit integers) and accepts
// the content types application/json, text/json and text/javascript. An empty body gives no
// object; a body that does not parse fails with NSCocoaErrorDomain 3840.
class JSONResponseSerializer : public HTTPResponseSerializer {
public:
    static inline const QString kParseErrorDomain = QStringLiteral("NSCocoaErrorDomain");
    static constexpr qint64 kParseErrorCode = 3840;

    JSONResponseSerializer();

    QVariant responseObjectForResponse(const HTTPResponse& response, const QByteArray& data,
                                       std::optional<platform::Error>& error) const override;
};
