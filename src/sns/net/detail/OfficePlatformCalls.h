#pragma once

#include "sns/core/SNSInterface.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// How the black-list and secret-love clients call the office platform.
namespace sns_net {

// The manager of a family on the office platform's host of that name ("friend", "portal"),
// with the configured time-out.
std::unique_ptr<BaseHTTPRequestOperationManager> officePlatformManager(const QString& hostName);

// The header fields with "Cookie" made of the named cookies, each holding the session id, joined
// by "; "; without a session the field is removed.
HTTPHeaderFields withSessionCookies(const HTTPHeaderFields& fields, const QStringList& cookieNames);

using OfficeReplyHandler = std::function<void(const std::shared_ptr<HTTPRequestOperation>& operation, const QVariant& reply)>;

// A POST (or a GET) whose failure path answers the failure text (the failed reply's "msg",
// else the error's display text); the handler gets every reply that reached the success path.
std::shared_ptr<HTTPRequestOperation> officeCall(BaseHTTPRequestOperationManager& manager, const QString& method,
                                                 const QString& path, const QVariant& parameters,
                                                 const QStringList& cookieNames, const SNSOperationBlock& block,
                                                 OfficeReplyHandler handler);

} // namespace sns_net
