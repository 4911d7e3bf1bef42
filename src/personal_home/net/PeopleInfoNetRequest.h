#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Error.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// The student-information requests of the profile screens, on the office platform's "main" host
// with the session in the cookies "KIVSID" and "PHPSESSID"; bodies are JSON. Each answers through
// one of its blocks on the main queue and returns the running request for the caller to keep and
// cancel; a cancelled request calls neither block. Start requests on the main thread.
class PeopleInfoNetRequest {
public:
    using Operation = std::shared_ptr<HTTPRequestOperation>;
    // The service's parsed reply.
    using SuccessBlock = std::function<void(const QVariant& reply)>;
    // The error's description is the text to show: the service's "msg" when it sent one.
    using FailureBlock = std::function<void(const platform::Error& error)>;

    static inline const QString kErrorDomain = QStringLiteral("PeopleInfoNetRequest");

    // Changes the login user's student information: the fields plus "uid", the login user's id.
    static Operation netReqModifyStudentInfoByDic(const QVariantMap& fields, SuccessBlock success, FailureBlock failure);
    // Changes the login user's signature.
    static Operation netReqModifyUserSignatureBySig(const QString& signature, SuccessBlock success, FailureBlock failure);

    // The shared manager, made on first use from the configured host, and its release (after a
    // logout, or when a test changes the configuration).
    static std::shared_ptr<BaseHTTPRequestOperationManager> manager();
    static void deleteManager();
};
