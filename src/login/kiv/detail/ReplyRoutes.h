#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace login_detail {

// The office-platform logins judge a reply by its status themselves: every request that got a
// reply, whatever its status, goes to `analyse`; only one without any reply goes to `noReply`.
// (A cancelled request reaches neither: the manager drops it.)
struct ReplyRoutes {
    HTTPRequestOperation::SuccessBlock success;
    HTTPRequestOperation::FailureBlock failure;
};

inline ReplyRoutes routeReplies(std::function<void(const HTTPRequestOperation::Ptr&)> analyse,
                                std::function<void(const HTTPRequestOperation::Ptr&, const platform::Error&)> noReply)
{
    return {[analyse](const HTTPRequestOperation::Ptr& op, const QVariant&) { analyse(op); },
            [analyse, noReply](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
                if (op->response())
                    analyse(op);
                else
                    noReply(op, error);
            }};
}

// The reply body as a JSON object; none for anything else.
inline std::optional<QVariantMap> jsonObjectOf(const QByteArray& body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

// The text under `key` of the reply body a login's result keeps ("responseData"): the session
// id a renewal answered. A null text without a result; an empty one for any other kind.
inline QString responseDataText(const std::optional<QVariantMap>& info, const QString& key)
{
    if (!info)
        return QString();
    const QJsonDocument reply = QJsonDocument::fromJson(info->value(QStringLiteral("responseData")).toByteArray());
    return reply.object().value(key).toString();
}

inline int statusOf(const HTTPRequestOperation::Ptr& op)
{
    return op->response() ? op->response()->statusCode : 0;
}

// Copies the keys that the reply holds with a value that is not null.
inline void copyPresent(QVariantMap& into, const QVariantMap& reply, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        const QVariant value = reply.value(name);
        if (value.isValid() && !value.isNull())
            into.insert(name, value);
    }
}

} // namespace login_detail
