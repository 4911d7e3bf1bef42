#include "devserver/core/detail/SecurityCentreService.h"

#include "devserver/core/detail/CaptchaPainter.h"
#include "devserver/core/detail/Replies.h"
#include "devserver/core/detail/SecurityCentreCipher.h"

#include "platform/Clock.h"

namespace devserver::detail {

namespace {

constexpr int kCentreSessionCodeLength = 8;
constexpr int kCentreSecretKeyLength = 16;
constexpr int kCentreCaptchaDigits = 4;
constexpr qsizetype kPasswordDigestLength = 32;

std::uint16_t successCodeOf(std::uint16_t requestType)
{
    switch (requestType) {
    case SecurityCentreRequest::kInit:
        return SecurityCentreReply::kInitOk;
    case SecurityCentreRequest::kCaptcha:
        return SecurityCentreReply::kCaptchaOk;
    default:
        return SecurityCentreReply::kLoginOk;
    }
}

} // namespace

SecurityCentreService::SecurityCentreService(Directory& directory, SessionStore& sessions, SecurityCentreSettings settings)
    : m_directory(directory), m_sessions(sessions), m_settings(std::move(settings))
{
}

void SecurityCentreService::addRoutes(ServiceRouter& router, const QString& path)
{
    router.add("POST", path, [this](const loopback_http::HttpRequest& request) { return exchange(request); });
}

loopback_http::HttpResponse SecurityCentreService::exchange(const loopback_http::HttpRequest& request)
{
    if (!request.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
        return errorReply(400, QStringLiteral("安全中心只接受 application/x-www-form-urlencoded 的请求"));
    QString problem;
    const auto packet = SecurityCentreRequest::parse(request.body(), &problem);
    if (!packet)
        return errorReply(400, QStringLiteral("安全中心数据包无法解析: ") + problem);

    const qint64 now = platform::Clock::shared().now().toSecsSinceEpoch();
    SecurityCentreReply reply;
    reply.type = SecurityCentreReply::answering(packet->type);
    reply.serverTime = static_cast<std::uint32_t>(now);

    auto queued = m_queuedCodes.find(packet->type);
    if (queued != m_queuedCodes.end() && !queued->empty()) {
        const std::uint16_t code = queued->front();
        queued->pop_front();
        if (code != successCodeOf(packet->type)) {
            reply.returnCode = code;
            return loopback_http::HttpResponse::bytes(reply.encode(), "application/octet-stream");
        }
    }

    if (qAbs(now - static_cast<qint64>(packet->clientTime)) > kAllowedClockSkewSeconds) {
        reply.returnCode = SecurityCentreReply::kClockRefused;
    } else if (packet->type == SecurityCentreRequest::kInit) {
        reply = init(*packet, reply);
    } else if (packet->type == SecurityCentreRequest::kCaptcha) {
        reply = captcha(*packet, reply);
    } else {
        reply = login(*packet, reply);
    }
    return loopback_http::HttpResponse::bytes(reply.encode(), "application/octet-stream");
}

SecurityCentreReply SecurityCentreService::init(const SecurityCentreRequest& request, SecurityCentreReply reply)
{
    if (!checkTextMatches(request, m_settings.keyText)) {
        reply.returnCode = SecurityCentreReply::kBadCheckText;
        return reply;
    }
    CentreSession session;
    session.code = SessionStore::randomToken(kCentreSessionCodeLength).toLatin1();
    session.secretKey = SessionStore::randomToken(kCentreSecretKeyLength).toLatin1();
    reply.returnCode = SecurityCentreReply::kInitOk;
    reply.sessionCode = session.code;
    reply.firstBlock = SecurityCentreCipher::encryptToHex(session.secretKey, m_settings.keyText);
    if (m_captchaOnInit)
        reply.secondBlock = demandCaptcha(session);
    m_centreSessions.insert(session.code, session);
    return reply;
}

SecurityCentreReply SecurityCentreService::captcha(const SecurityCentreRequest& request, SecurityCentreReply reply)
{
    CentreSession* session = checkedSession(request, reply);
    if (!session)
        return reply;
    reply.returnCode = SecurityCentreReply::kCaptchaOk;
    reply.sessionCode = session->code;
    reply.firstBlock = demandCaptcha(*session);
    return reply;
}

SecurityCentreReply SecurityCentreService::login(const SecurityCentreRequest& request, SecurityCentreReply reply)
{
    CentreSession* session = checkedSession(request, reply);
    if (!session)
        return reply;
    reply.sessionCode = session->code;
    return checkAccount(request, *session, reply);
}

SecurityCentreService::CentreSession* SecurityCentreService::checkedSession(const SecurityCentreRequest& request,
                                                                            SecurityCentreReply& reply)
{
    const auto it = m_centreSessions.find(request.sessionCode);
    if (it == m_centreSessions.end()) {
        reply.returnCode = SecurityCentreReply::kUnknownSession;
        return nullptr;
    }
    if (!checkTextMatches(request, it->secretKey)) {
        reply.returnCode = SecurityCentreReply::kBadCheckText;
        return nullptr;
    }
    return &*it;
}

SecurityCentreReply SecurityCentreService::checkAccount(const SecurityCentreRequest& request, CentreSession& session,
                                                        SecurityCentreReply reply)
{
    const auto account = SecurityCentreCipher::decryptHex(request.encryptedAccount, session.secretKey);
    const auto digest = SecurityCentreCipher::decryptHex(request.encryptedPassword, session.secretKey);
    if (!account || !digest || digest->size() != kPasswordDigestLength) {
        reply.returnCode = SecurityCentreReply::kUnreadableLogin;
        return reply;
    }
    const QString accountName = QString::fromUtf8(*account);
    Person* person = m_directory.findPassAccount(accountName);
    if (!person) {
        reply.returnCode = SecurityCentreReply::kUnknownAccount;
        return reply;
    }
    if (person->locked) {
        reply.returnCode = SecurityCentreReply::kLoginRestricted;
        return reply;
    }
    if (session.captcha.isEmpty() && m_wrongPasswords.value(accountName) >= kWrongPasswordsBeforeCaptcha) {
        // An account that has had too many wrong passwords needs a captcha in every session.
        reply.returnCode = SecurityCentreReply::kWrongCaptcha;
        reply.secondBlock = demandCaptcha(session);
        return reply;
    }
    if (!session.captcha.isEmpty()) {
        const auto typed = request.encryptedCaptcha.isEmpty()
            ? std::optional<QByteArray>(QByteArray())
            : SecurityCentreCipher::decryptHex(request.encryptedCaptcha, session.secretKey);
        if (!typed || QString::fromUtf8(*typed) != session.captcha) {
            reply.returnCode = SecurityCentreReply::kWrongCaptcha;
            reply.secondBlock = demandCaptcha(session);
            return reply;
        }
        session.captcha.clear();
    }
    if (digest->toLower() != SecurityCentreCipher::passwordDigest(person->password, m_settings)) {
        const int wrong = ++m_wrongPasswords[accountName];
        reply.returnCode = SecurityCentreReply::kWrongPassword;
        if (wrong >= kWrongPasswordsBeforeCaptcha)
            reply.secondBlock = demandCaptcha(session);
        return reply;
    }
    m_wrongPasswords.remove(accountName);
    reply.returnCode = SecurityCentreReply::kLoginOk;
    reply.firstBlock = SecurityCentreCipher::encryptToHex(m_sessions.issueCentreCookie(*person).toUtf8(), session.secretKey);
    return reply;
}

QByteArray SecurityCentreService::demandCaptcha(CentreSession& session)
{
    session.captcha = SessionStore::randomDigits(kCentreCaptchaDigits);
    return CaptchaPainter::png(session.captcha);
}

bool SecurityCentreService::checkTextMatches(const SecurityCentreRequest& request, const QByteArray& key) const
{
    return request.checkText == SecurityCentreCipher::md5Hex(request.checkedText(key));
}

void SecurityCentreService::queueReturnCodes(std::uint16_t requestType, const QList<std::uint16_t>& codes)
{
    auto& queue = m_queuedCodes[requestType];
    queue.insert(queue.end(), codes.begin(), codes.end());
}

QJsonObject SecurityCentreService::captchas() const
{
    QJsonObject captchas;
    for (const auto& session : m_centreSessions)
        if (!session.captcha.isEmpty())
            captchas.insert(QString::fromLatin1(session.code), session.captcha);
    return captchas;
}

} // namespace devserver::detail
