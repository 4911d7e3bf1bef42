#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QString>

#include <optional>

// Rewrites the error of a failed request to an office-platform service whose refusals explain
// themselves: without a response the error stays as it is (the connection's own); HTTP 400,
// 409 and 500 with a reply object give the status as the code, the reply's "err_msg" as the
// description and its "err_data" (whatever its kind) as the recovery options; any other status
// gives the status as the code and no texts. The domain is kept. `caller` names the operation
// in the log line of an explained refusal.
void decodeExplainedStatusError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation,
                                const QString& caller);
// The same of a reply given by its status (0 without a response), the response serializer's
// object and the body.
void decodeExplainedStatusError(std::optional<platform::Error>* error, int status, const QVariant& object,
                                const QByteArray& body, const QString& caller);
