#pragma once

#include "foundation/network/HTTPRequestOperation.h"
#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "platform/Timer.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Keeps the office platform's session alive while a user is logged in: checks it every 600 s
// (on the shared clock) and whenever asked; when the passport no longer accepts it, or any REST
// request answers 401, logs in again with the remembered ticket and hands the new session id to
// the current user. A run of failed renewals makes each failed check re-check after count x 5 s
// (count 1 to 10). One keeper at a time, created at login and destroyed at logout; main thread.
//
// A check that the passport refuses with 401 reaches the keeper twice: through the check's own
// answer and through the REST layer's 401 notice. Only the answer renews (and announces a failed
// renewal); the notice of the keeper's own check is recognised by its operation and dropped, so
// one failed check always makes one renewal, whichever of the two reaches the main queue first.
class LoginKivSession : public std::enable_shared_from_this<LoginKivSession> {
public:
    static constexpr std::chrono::seconds kCheckInterval{600};
    static constexpr int kMaxQuickRechecks = 10;
    static inline const QString kSessionExpiredNotification = QStringLiteral("kSessionExpiredNotification");
    static inline const QString kErrorDomain = QStringLiteral("LoginRequestNetDomain");

    // operation, message, whether the server answered, its status.
    using CheckBlock = std::function<void(const HTTPRequestOperation::Ptr& operation, const QString& message,
                                          bool answered, int status)>;
    // The session check on the passport ("api/user/check", "?reset=1" with reset); 200 means valid.
    static HTTPRequestOperation::Ptr checkLoginSession(const QString& sid, bool reset, CheckBlock block);

    static std::shared_ptr<LoginKivSession> singleton();
    static std::shared_ptr<LoginKivSession> createSingleton();
    static void destroySingleton();

    ~LoginKivSession();

    void startCheckTimer();
    void stopCheckTimer();
    void checkSession();
    // Renews at once; from any thread (moves itself to the main thread).
    void relogin();
    void getSidByTicket();

    bool isExpired() const { return m_expired; }
    // Whether a check has been sent and its answer not yet handled.
    bool isChecking() const { return m_opCheckSession != nullptr; }
    int checkCount() const { return m_checkCount; }

private:
    LoginKivSession() = default;

    void getSidByJobNumberLoginTicket(const QString& ticket, const QString& blowfish, const QString& jobNumber);
    void getSidByAccountLoginTicket(const QString& ticket, const QString& blowfish, std::uint64_t wemUid,
                                    std::uint64_t uid, std::uint32_t unitId);
    void processNewSid(const QString& sid);
    void processErrorOfGetSid(const platform::Error& error);
    void scheduleQuickRecheck();
    // The REST layer's 401 notice for `answered` (none when the notice names no operation).
    void reloginAfterUnauthorized(const HTTPRequestOperation::Ptr& answered);

    platform::Timer m_timerCheckSID;
    HTTPRequestOperation::Ptr m_opCheckSession;
    // The keeper's own checks, known past their answers: a check's 401 notice travels through a
    // global queue and may come after the next check has started. The notice holds its
    // operation, so an entry lives at least as long as its notice is on its way.
    std::vector<std::weak_ptr<HTTPRequestOperation>> m_ownChecks;
    HTTPRequestOperation::Ptr m_opTicketLogin;
    int m_checkCount = 0;
    bool m_expired = false;
    bool m_keeping = false;
    platform::ObserverToken m_unauthorizedToken;
};
