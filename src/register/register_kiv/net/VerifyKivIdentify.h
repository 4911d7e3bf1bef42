#pragma once

#include "register/register_kiv/RegisterKivInterface.h"

#include "foundation/network/HTTPRequest.h"

#include <QString>

#include <cstdint>
#include <optional>

// The registration requests: class operations without state on the registration interface's
// two managers. Each returns the started operation (cancelling it calls no block) and answers
// through one RegisterKivOperationBlock on the main queue. A request without any response gets
// the transport error's user text, success false and no result; otherwise the status decides
// and the message is the reply's "msg" (null when the body has none or is no JSON object).
class VerifyKivIdentify {
public:
    VerifyKivIdentify() = delete;

    // Identity requests on the passport host. The unit id sent is the configured one.
    //
    // POST "api/student/check" {"unitid", "username", "idcardno"}. 200: success with the reply
    // dictionary ("code" 200 free, 417 no match, 418 bound to "wem_account"); another status:
    // failure with the status as a number.
    static HTTPRequestOperation::Ptr netPostCheckUserInfo(RegisterKivOperationBlock block, const QString& userName,
                                                          const QString& idcardno);
    // POST "api/student/appeal" {"unit_id", "type", "username", "idcardno", "mobilephone"} and
    // "specialty" when one is given (an empty one is sent). Type 1 asks for a manual review, 2
    // appeals against another account's binding. 200: success without message or result.
    static HTTPRequestOperation::Ptr netPostStudentAppeal(RegisterKivOperationBlock block, int appealType,
                                                          const QString& userName, const QString& idcardno,
                                                          const QString& mobilephone,
                                                          const std::optional<QString>& specialty);
    // POST "api/student/reg" {"unitid", "username", "idcardno", "wem_account", "password",
    // "blowfish"}: a new pass account bound to the identity. Results as the check's ("code" 200
    // with "kiv_uid", "wem_uid", "ticket", "wem_sid"; 419 name taken; 420 with "wem_error").
    static HTTPRequestOperation::Ptr netPostRegToPersonIdentify(RegisterKivOperationBlock block, const QString& userName,
                                                                const QString& idcardno, const QString& account,
                                                                const QString& password, const QString& blowfish);
    // POST "api/student/bind" {"unitid", "username", "idcardno"} with the cookies of `session`
    // (the "wem_sid" of the pass account's cookie login), so the server knows whose account it
    // binds. 200: success with the reply dictionary ("code" 200 with "kiv_uid", "wem_uid").
    static HTTPRequestOperation::Ptr netPostBindToPersonIdentify(RegisterKivOperationBlock block, std::uint64_t unitId,
                                                                 const QString& userName, const QString& idcardno,
                                                                 const QString& session);
    // The passport host as configured, without a scheme put in front.
    static QString host();
    // The header fields whose "Cookie" carries the session as "KIVSID" and "PHPSESSID".
    static HTTPHeaderFields bindHTTPHeaderFields(const QString& session);

    // Mobile requests on the account platform, each with the current session's "PHPSESSID"
    // (RegisterKivInterfaceInstance::sessionHTTPHeaderFields).
    // Whenever a response came: its message, success when the status is 200, the reply
    // dictionary (or nothing).
    //
    // POST "zqsoap/sendcode" {"phone", "type": "2"}: an SMS code to the number.
    static HTTPRequestOperation::Ptr sendcodeWithPhoneNumber(const QString& phoneNumber, RegisterKivOperationBlock block);
    // POST "zqsoap/bindsecphone" {"uid", "secphone", "verifycode"}.
    static HTTPRequestOperation::Ptr bindPhoneWithUid(std::uint64_t uid, const QString& phoneNumber,
                                                      const QString& verifycode, RegisterKivOperationBlock block);
};
