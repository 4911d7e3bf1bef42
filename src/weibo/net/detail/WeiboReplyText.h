#pragma once

#include "foundation/network/HTTPRequest.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// What the microblog's older reply checks share. Stateless; any thread.
namespace weibo_net_detail {

// The string-table keys of a reply that is no JSON and of a failed connection.
inline const QString kMalformedReplyKey = QStringLiteral("YbCmObjKivBase_Msg_ConnentError");
inline const QString kConnectionFailedKey = QStringLiteral("YbCmObjKivBase_Msg_ConnentFailed");

// The text of a JSON body's "message", else of its "msg"; "" when the body is no JSON object
// or has neither. "message" wins where both are sent: it is the longer form servers add.
QString replyMessage(const QByteArray& body);

// The check every older reply passes: true for status 200 with a body that parses as JSON; a
// 200 without one gives the text of a malformed reply, any other status (0 without a reply)
// the text `statusText` makes of it; either is stored in `errorMsg` when given.
bool checkJsonReply(const std::optional<HTTPResponse>& response, const QByteArray& body, QString* errorMsg,
                    const std::function<QString(int status, const QByteArray& body)>& statusText);

} // namespace weibo_net_detail
