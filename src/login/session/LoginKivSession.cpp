#include "login/session/LoginKivSession.h"

#include "login/kiv/LoginKivAccountLogin.h"
#include "login/kiv/LoginKivJobNumberLogin.h"
#include "login/kiv/LoginKivServices.h"
#include "login/kiv/detail/ReplyRoutes.h"
#include "login/session/LoginCurrentUser.h"
#include "login/session/LoginForumSession.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/HTTPRequestErrors.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <algorithm>

#include <any>
#include <functional>

namespace {

std::shared_ptr<LoginKivSession> g_session; // main thread only

qint64 httpCodeOf(const std::optional<QVariantMap>& info)
{
    return info ? info->value(QStringLiteral("httpCode")).toLongLong() : 0;
}

// Runs `block` on the keeper on the main queue: at once when called there, else posted (counted,
// so a logout waits for it); nothing when the keeper is gone by then.
void onMainQueue(const std::weak_ptr<LoginKivSession>& weak, std::function<void(LoginKivSession&)> block)
{
    auto main = platform::DispatchQueue::main();
    if (main->isCurrent()) {
        if (auto self = weak.lock())
            block(*self);
        return;
    }
    dispatch_async_counted(main, [weak, block = std::move(block)] {
        if (auto self = weak.lock())
            block(*self);
    });
}

} // namespace

HTTPRequestOperation::Ptr LoginKivSession::checkLoginSession(const QString& sid, bool reset, CheckBlock block)
{
    QVariantMap body{{QStringLiteral("wem_sid"), sid}};
    const QVariantMap& clientInfo = ZqBaseFileConfigManager::clientInfoDictionary();
    if (!clientInfo.isEmpty())
        body.insert(QStringLiteral("clientinfo"), clientInfo);
    const QString path = QStringLiteral("api/user/check");
    auto routes = login_detail::routeReplies(
        [block](const HTTPRequestOperation::Ptr& op) { block(op, QString(), true, login_detail::statusOf(op)); },
        [block](const HTTPRequestOperation::Ptr& op, const platform::Error& error) {
            block(op, HTTPRequestOperation::localizedStringForCode(error.code), false, 0);
        });
    return LoginKivServices::instance().httpCheckLoginSessionMgr().POST(
        reset ? path + QStringLiteral("?reset=1") : path, body, std::move(routes.success), std::move(routes.failure));
}

std::shared_ptr<LoginKivSession> LoginKivSession::singleton()
{
    return g_session;
}

std::shared_ptr<LoginKivSession> LoginKivSession::createSingleton()
{
    std::shared_ptr<LoginKivSession> previous = std::exchange(g_session, std::shared_ptr<LoginKivSession>(new LoginKivSession()));
    return g_session;
}

void LoginKivSession::destroySingleton()
{
    std::shared_ptr<LoginKivSession> released = std::exchange(g_session, nullptr);
}

LoginKivSession::~LoginKivSession()
{
    m_timerCheckSID.stop();
    if (m_opCheckSession)
        m_opCheckSession->cancel();
    if (m_opTicketLogin)
        m_opTicketLogin->cancel();
}

void LoginKivSession::startCheckTimer()
{
    const std::weak_ptr<LoginKivSession> weak = weak_from_this();
    m_keeping = true;
    m_timerCheckSID.start(platform::DispatchQueue::main(), kCheckInterval, true, [weak] {
        if (auto self = weak.lock())
            self->checkSession();
    });
    if (!m_unauthorizedToken.isActive()) {
        m_unauthorizedToken = platform::NotificationCenter::defaultCenter().addObserver(
            BaseHTTPRequestOperationUnauthorizedNotification, [weak](const platform::Notification& note) {
                const auto* answered = std::any_cast<HTTPRequestOperation::Ptr>(&note.object);
                onMainQueue(weak, [operation = answered ? *answered : nullptr](LoginKivSession& self) {
                    self.reloginAfterUnauthorized(operation);
                });
            });
    }
    m_checkCount = 0;
}

void LoginKivSession::stopCheckTimer()
{
    m_keeping = false;
    m_timerCheckSID.stop();
    m_checkCount = 0;
    m_expired = true;
    if (auto check = std::exchange(m_opCheckSession, nullptr))
        check->cancel();
    if (auto renewal = std::exchange(m_opTicketLogin, nullptr))
        renewal->cancel();
}

void LoginKivSession::checkSession()
{
    if (m_opCheckSession) {
        LOG_INFO("checkSession already doing");
        return;
    }
    const std::weak_ptr<LoginKivSession> weak = weak_from_this();
    m_opCheckSession = checkLoginSession(
        LoginCurrentUser::current()->curUserSession(), false,
        [weak](const HTTPRequestOperation::Ptr&, const QString&, bool answered, int status) {
            auto self = weak.lock();
            if (!self)
                return;
            if (!answered)
                LOG_INFO("checkSession network fault");
            const bool valid = answered && status == 200;
            self->m_expired = !valid;
            self->m_opCheckSession.reset();
            // The renewal below runs on; the count read afterwards is that of earlier renewals.
            if (valid) {
                self->m_checkCount = 0;
            } else {
                LOG_ERROR("session--->sid expired ***");
                self->getSidByTicket();
            }
            self->scheduleQuickRecheck();
        });
    std::erase_if(m_ownChecks, [](const std::weak_ptr<HTTPRequestOperation>& check) { return check.expired(); });
    m_ownChecks.push_back(m_opCheckSession);
}

void LoginKivSession::scheduleQuickRecheck()
{
    if (m_checkCount < 1 || m_checkCount > kMaxQuickRechecks) {
        m_checkCount = 0;
        return;
    }
    const std::weak_ptr<LoginKivSession> weak = weak_from_this();
    platform::DispatchQueue::main()->after(std::chrono::seconds(5 * m_checkCount), [weak] {
        // Nothing for a keeper that has stopped or gone: no request for a user who logged out.
        if (auto self = weak.lock(); self && self->m_keeping)
            self->checkSession();
    });
}

void LoginKivSession::relogin()
{
    if (!platform::DispatchQueue::main()->isCurrent()) {
        onMainQueue(weak_from_this(), [](LoginKivSession& self) { self.relogin(); });
        return;
    }
    if (m_opTicketLogin || !m_keeping)
        return;
    // A check still waiting for its answer is dropped; one already answered still delivers it.
    if (m_opCheckSession && !m_opCheckSession->isFinished())
        std::exchange(m_opCheckSession, nullptr)->cancel();
    m_expired = true;
    getSidByTicket();
    LoginForumSession::current()->resetForumSdkSessionId();
}

void LoginKivSession::reloginAfterUnauthorized(const HTTPRequestOperation::Ptr& answered)
{
    // The keeper's own check renews from its answer; renewing for its notice too would be a
    // second renewal (and a second notice) for one failed check.
    const auto isOwnCheck = [&](const std::weak_ptr<HTTPRequestOperation>& check) { return check.lock() == answered; };
    if (answered && std::any_of(m_ownChecks.cbegin(), m_ownChecks.cend(), isOwnCheck))
        return;
    relogin();
}

void LoginKivSession::getSidByTicket()
{
    if (m_opTicketLogin)
        return;
    const LoginCurrentUser::Credentials user = LoginCurrentUser::current()->credentials();
    if (user.isJobNumber)
        getSidByJobNumberLoginTicket(user.strTicket, user.strBlowFish, user.strJobNumber);
    else
        getSidByAccountLoginTicket(user.strTicket, user.strBlowFish, user.qwWemUid, user.qwUid, user.dwUnitId);
}

void LoginKivSession::getSidByJobNumberLoginTicket(const QString& ticket, const QString& blowfish,
                                                   const QString& jobNumber)
{
    YbKivJobNumberTicketLoginParam param;
    param.strTicket = ticket;
    param.strBlowFish = blowfish;
    param.strJobNumber = jobNumber;
    const std::weak_ptr<LoginKivSession> weak = weak_from_this();
    m_opTicketLogin = LoginKivJobNumberLogin::loginWithJobNumberTicket(
        param, [weak](const HTTPRequestOperation::Ptr&, const QString& message, bool success,
                      const std::optional<QVariantMap>& info) {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_opTicketLogin.reset();
            if (success)
                self->processNewSid(login_detail::responseDataText(info, QStringLiteral("sid")));
            else
                self->processErrorOfGetSid(platform::Error::make(
                    kErrorDomain, httpCodeOf(info), QStringLiteral("通过登录获取sid失败: %1").arg(message)));
        });
}

void LoginKivSession::getSidByAccountLoginTicket(const QString& ticket, const QString& blowfish, std::uint64_t wemUid,
                                                 std::uint64_t uid, std::uint32_t unitId)
{
    YbKivAccountTicketLoginParam param;
    param.strTicket = ticket;
    param.strBlowFish = blowfish;
    param.wemUid = wemUid;
    param.kivUid = uid;
    param.kivUnitId = unitId;
    const std::weak_ptr<LoginKivSession> weak = weak_from_this();
    m_opTicketLogin = LoginKivAccountLogin::loginWithAccountTicket(
        param, [weak](const HTTPRequestOperation::Ptr& op, const QString&, bool success,
                      const std::optional<QVariantMap>& info) {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_opTicketLogin.reset();
            if (success) {
                self->processNewSid(login_detail::responseDataText(info, QStringLiteral("wem_sid")));
                return;
            }
            const std::optional<platform::Error> error = op ? op->error() : std::nullopt;
            const QString cause = error ? HTTPRequestOperation::localizedStringForCode(error->code)
                                        : QStringLiteral("未知错误");
            self->processErrorOfGetSid(platform::Error::make(kErrorDomain, httpCodeOf(info),
                                                             QStringLiteral("通过登录获取sid失败: %1").arg(cause)));
        });
}

void LoginKivSession::processNewSid(const QString& sid)
{
    m_checkCount = 0;
    // A renewal whose reply names no session keeps the session the user has.
    if (sid.isEmpty()) {
        LOG_WARN("session renewal answered no session id; the current one stays");
        return;
    }
    LoginCurrentUser::current()->setCurUserSession(sid);
}

void LoginKivSession::processErrorOfGetSid(const platform::Error& error)
{
    ++m_checkCount;
    platform::NotificationCenter::defaultCenter().post(kSessionExpiredNotification, error);
}
