#pragma once

#include "user/core/RoleInfo.h"

#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/HttpResult.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "platform/Error.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The login module's synchronous requests as the login screens need their answers: a session id
// by ticket, the identity list (which also replaces the stored identities and the current
// user's list), the switch to another identity, the password change, the account binding, the
// session check and the platform logout. Every operation blocks the calling thread until the
// request has finished and must not be called on the main thread. Stateless.
class LoginRequestNet {
public:
    static inline const QString kErrorDomain = QStringLiteral("LoginRequestNetDomain");
    // The status of an identity answer that leaves nobody to log in as.
    static constexpr std::int64_t kNoIdentityStatus = 7;

    static LoginRequestNet& instance();

    // The ticket login for the given identity with the current user's ticket and companion
    // value (a job-number user logs in with ticket and companion only).
    std::shared_ptr<HttpResult> loginByTicket(std::uint64_t uid, std::uint32_t unitId);
    // The session id of a ticket login for the current identity ("sid" for a job-number user,
    // "wem_sid" for a pass account); a null text when there is none. A refused login fills
    // `error` (when given) with the status as its code.
    QString getSidByTicket(std::optional<platform::Error>* error = nullptr);
    UiNotification changePassword(const QString& currentPassword, const QString& newPassword);
    // Fetches the identities after a login and replaces the stored ones with them (with none when
    // the request failed). Status 200 with a message asking to choose an identity when there are
    // some and a current identity; otherwise status 7.
    UiNotification listUser();
    // Fetches the identities again; only an accepted answer replaces the stored ones.
    UiNotification refreshRoleList();
    // Moves the session to another identity. When the server accepts, the current user, its
    // databases and the stored identities (the given list, or none) follow; otherwise nothing
    // changes and the event says why.
    UiNotification changeUserRoleWithUid(std::uint64_t uid, std::uint32_t unitId,
                                         const std::optional<QList<RoleInfo>>& roles);
    bool logoutKIV();
    bool checkSession();
    bool checkSession(const QString& sid, bool reset = false);
    std::shared_ptr<RequestResult> bindVexoAccount(const QString& password, const QString& accountCookies);

    // How the answers above are read, apart from their requests.
    // The session id of a ticket login's answer, as getSidByTicket() gives it.
    static QString sidOfTicketReply(const HttpResult& result, bool isJobNumber, std::optional<platform::Error>* error);
    // The identities of an identity list's "bind_users", in its order, without those of unit 0;
    // none when the answer is no JSON object.
    static std::optional<QList<RoleInfo>> identitiesOfReply(const HttpResult& result);
    // The binding's result: the reply's "code", "msg" and "wem_uid".
    static std::shared_ptr<RequestResult> bindResultOfReply(const HttpResult& result);

private:
    LoginRequestNet() = default;

    // Replaces the stored identities and the current user's list.
    static void storeRoles(const QList<RoleInfo>& roles);
};
