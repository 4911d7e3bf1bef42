#pragma once

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace devserver::detail {

// The replies every service shares: JSON bodies, and errors as {"msg": text}, the form the
// platform's clients read a failure's message from.
loopback_http::HttpResponse jsonReply(const QJsonObject& object, int status = 200);
loopback_http::HttpResponse jsonReply(const QJsonArray& array, int status = 200);
loopback_http::HttpResponse errorReply(int status, const QString& message);

// The reply, answered after a route group's latency (0 or less: at once).
loopback_http::HttpResponse delayedBy(qint64 latencyMs, loopback_http::HttpResponse response);

// A reply whose body is given as a JSON value, as the test controls take it: an object or a
// list as JSON, a text as plain text, null or nothing as no body. Nothing for a number or a
// Boolean, which has no body form.
std::optional<loopback_http::HttpResponse> replyWithBody(int status, const QJsonValue& body);

// The request's body as a JSON object; nothing when it is not one.
std::optional<QJsonObject> jsonObjectBody(const loopback_http::HttpRequest& request);
// Whether a request that takes no fields sent no body or a JSON object, as such requests must.
bool bodyIsEmptyOrObject(const loopback_http::HttpRequest& request);
// The 400 reply to a body that jsonObjectBody() could not read.
loopback_http::HttpResponse notAnObjectReply();

} // namespace devserver::detail
