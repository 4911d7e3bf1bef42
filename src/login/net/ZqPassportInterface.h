#pragma once

#include "foundation/network/ZqHttpRequest.h"

#include <QString>

#include <cstdint>
#include <memory>

// The passport service's client: its hosts from the configuration, the current user's session
// cookies for them, and the passport's requests (logout, session check, ticket logins,
// password change, account binding). Every request blocks the calling thread (never the main
// thread) until the answer or the time-out. One per process; thread-safe.
//
// With a passport API host configured, requests go to "https://<api host>/api/..."; without
// one, those that have a passport path go to "https://<main host>/passport/..." and the
// password change and the binding, which only the API host serves, are refused locally
// (return code 6, as for any request without a valid URL).
class ZqPassportInterface : public ZqHttpRequest {
public:
    static ZqPassportInterface& sharePassportInterface();

    // Adds "PHPSESSID" (the current session id) and "UID" (the current user id, only with an
    // API host), each for the API host and the compatible host, path "/", valid 2 days.
    // A cookie already in the list is not added again.
    void setDefaultCookie() override;

    // 5-second time-out.
    std::shared_ptr<HttpResult> logout();
    std::shared_ptr<HttpResult> checkSession(const QString& sid, bool reset = false);
    // A user id or unit id of 0 is left out of the request.
    std::shared_ptr<HttpResult> loginByTicket(const QString& ticket, const QString& blowfish, std::uint64_t uid,
                                              std::uint32_t unitId);
    // The job-number form: ticket and companion value only.
    std::shared_ptr<HttpResult> loginByTicket(const QString& ticket, const QString& blowfish);
    std::shared_ptr<HttpResult> changePassword(const QString& currentPassword, const QString& newPassword);
    std::shared_ptr<HttpResult> bindVexoAccount(const QString& password, const QString& loginCookies);

protected:
    ZqPassportInterface();

private:
    // "https://<host><path>": the API path on the API host when there is one, else the passport
    // path on the main host; empty (refused) when the request has no path for that host.
    QString passportUrl(const QString& apiPath, const QString& passportPath = QString()) const;
    std::shared_ptr<HttpResult> post(const QString& url, const QVariantMap& body);
};
