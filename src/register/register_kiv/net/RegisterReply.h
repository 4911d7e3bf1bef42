#pragma once

#include "register/register_kiv/RegisterKivInterface.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// How the registration requests read a finished request: the HTTP status decides, and the body
// is read as JSON whether the status was 2xx or not (the message is its "msg"). Only a request
// that got no response at all reads as the user text of its transport error.
struct RegisterReply {
    std::optional<int> status;            // none when no response came
    QString message;                      // "msg", or the transport error's text; null when neither
    std::optional<QVariantMap> dictionary; // the body when it is a JSON object

    static RegisterReply of(const HTTPRequestOperation::Ptr& operation, const platform::Error* transportError);
    // The reply of a request that got a response: its status and its body as text.
    static RegisterReply ofResponse(int status, const QString& body);

    // The manager's success and failure blocks that both end in `read` with the reply.
    using Reader = std::function<void(const HTTPRequestOperation::Ptr& operation, const RegisterReply& reply)>;
    static BaseHTTPRequestOperationManager::SuccessBlock onSuccess(Reader read);
    static BaseHTTPRequestOperationManager::FailureBlock onFailure(Reader read);
};
