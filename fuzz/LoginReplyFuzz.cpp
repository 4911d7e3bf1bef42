// Fuzzes the passport's answers as the login and the registration read them: the job-number
// password login ("passport/login1") and ticket login ("passport/loginticket1") at each status
// they tell apart, the pass account's cookie and ticket logins with and without an appointed
// identity, the session id of a synchronous ticket login, the identity list, the account
// binding and the registration requests' replies. A job-number login is accepted exactly when a
// 200 reply is a JSON object, a pass account's only as the identity appointed; every result
// carries the reply's status and body as they came and the login's own entries untouched (a
// renewal never replaces the ticket it sent); a refusal always says why; the session a renewal
// hands the session keeper is the one its answer names.
#include "JsonReply.h"

#include "login/kiv/AccountLoginReply.h"
#include "login/kiv/JobNumberLoginReply.h"
#include "login/kiv/detail/ReplyRoutes.h"
#include "login/net/LoginRequestNet.h"
#include "register/register_kiv/net/RegisterReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <array>

using fuzz::check;

namespace {

// The statuses each login's reading tells apart, and one it does not.
constexpr std::array kPasswordLoginStatuses{200, 403, 404, 405, 410, 423, 500};
constexpr std::array kTicketLoginStatuses{200, 403, 404, 409, 500};
constexpr std::array kOtherStatuses{200, 400, 403, 500};
constexpr std::array kCookieLoginStatuses{200, 403, 500};
constexpr std::array kAccountTicketLoginStatuses{200, 403, 404, 500};

// The pass account and the identity the seeds' answers name (the stand-in backend's second
// student).
constexpr std::uint64_t kWemUid = 900007;
constexpr AccountLoginReply::Identity kAppointed{1001, 100002};

const QVariantMap& loginFacts()
{
    static const QVariantMap facts{{QStringLiteral("jobnumber"), QStringLiteral("2021110101")},
                                   {QStringLiteral("password"), QStringLiteral("tv100001")},
                                   {QStringLiteral("ticket"), QStringLiteral("T-1")},
                                   {QStringLiteral("blowfish"), QStringLiteral("B-1")},
                                   {QStringLiteral("url"), QStringLiteral("https://127.0.0.1/passport/login1")}};
    return facts;
}

bool isJsonObject(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).isObject();
}

QString textOf(const QByteArray& body, const QString& key)
{
    return QJsonDocument::fromJson(body).object().value(key).toString();
}

// A read reply carries its status and body, and keeps every fact of the login but those it adds.
void checkFactsKept(const QVariantMap& info, int status, const QByteArray& body, const QSet<QString>& added)
{
    check(info.value(QStringLiteral("httpCode")).toUInt() == uint(status));
    check(info.value(QStringLiteral("responseData")).toByteArray() == body);
    for (auto fact = loginFacts().cbegin(); fact != loginFacts().cend(); ++fact) {
        if (!added.contains(fact.key()))
            check(info.value(fact.key()) == fact.value());
    }
}

void checkLogin(const JobNumberLoginReply& reply, int status, const QByteArray& body, const QSet<QString>& added)
{
    const bool object = status == 200 && isJsonObject(body);
    check((reply.verdict == JobNumberLoginReply::Accepted) == object);
    check((reply.verdict == JobNumberLoginReply::Unreadable) == (status == 200 && !object));
    check(reply.verdict == JobNumberLoginReply::Accepted ? reply.message.isEmpty()
                                                         : reply.message.startsWith(QStringLiteral("登录失败")));
    check(!reply.asksForCheckCode || reply.verdict == JobNumberLoginReply::Refused);
    check(!reply.recordsFailure || reply.verdict == JobNumberLoginReply::Refused);
    if (reply.verdict == JobNumberLoginReply::Unreadable)
        return;
    checkFactsKept(reply.info, status, body, added);
    for (auto entry = reply.info.cbegin(); entry != reply.info.cend(); ++entry) {
        check(loginFacts().contains(entry.key()) || added.contains(entry.key())
              || entry.key() == QStringLiteral("httpCode") || entry.key() == QStringLiteral("responseData")
              || (entry.key() == QStringLiteral("needcheckcode") && reply.verdict == JobNumberLoginReply::Refused));
    }
}

void readPasswordLogin(int status, const QByteArray& body)
{
    // The password login renews the ticket from its reply; the ticket login keeps the one it sent.
    static const QSet<QString> added{QStringLiteral("uid"),  QStringLiteral("unitid"),
                                     QStringLiteral("ticket"), QStringLiteral("sid"),
                                     QStringLiteral("bind_wem_account"), QStringLiteral("type")};
    checkLogin(JobNumberLoginReply::ofPasswordLogin(loginFacts(), status, body), status, body, added);
}

void readTicketLogin(int status, const QByteArray& body)
{
    static const QSet<QString> added{QStringLiteral("uid"), QStringLiteral("unitid"), QStringLiteral("sid"),
                                     QStringLiteral("bind_wem_account"), QStringLiteral("type")};
    const JobNumberLoginReply reply = JobNumberLoginReply::ofTicketLogin(loginFacts(), status, body);
    checkLogin(reply, status, body, added);
    // The session the keeper takes from a renewal is the one the answer names.
    if (reply.verdict == JobNumberLoginReply::Accepted)
        check(login_detail::responseDataText(reply.info, QStringLiteral("sid")) == textOf(body, QStringLiteral("sid")));
}

// The synchronous requests keep a reply as text: bytes that are no UTF-8 are replaced first.
QByteArray asText(const QByteArray& body)
{
    return QString::fromUtf8(body).toUtf8();
}

// Both account logins: an answer that is no object is unreadable; any other keeps the login's
// facts but those the login takes from the reply, and its status and body; an accepted one names
// the appointed identity when one was; any other says why.
void checkAccountLogin(const AccountLoginReply& reply, bool appointed, int status, const QByteArray& body,
                       const QSet<QString>& added)
{
    check((reply.verdict == AccountLoginReply::Unreadable) == !isJsonObject(body));
    check(appointed || reply.verdict != AccountLoginReply::OtherIdentity);
    if (reply.verdict == AccountLoginReply::Unreadable)
        return;
    checkFactsKept(reply.info, status, body, added);
    if (reply.verdict == AccountLoginReply::Accepted) {
        check(reply.message.isEmpty() && !reply.info.contains(QStringLiteral("reason")));
        check(QJsonDocument::fromJson(body).object().contains(QStringLiteral("wem_uid")));
        if (appointed) {
            check(reply.info.value(QStringLiteral("unitid")).toULongLong() == kAppointed.unitId);
            check(reply.info.value(QStringLiteral("uid")).toULongLong() == kAppointed.uid);
        }
        return;
    }
    check(!reply.info.value(QStringLiteral("reason")).toString().isEmpty());
    check(!reply.recordsFailure || reply.verdict == AccountLoginReply::Refused);
}

void readCookieLogin(int status, const QByteArray& body)
{
    static const QSet<QString> added{QStringLiteral("wem_uid"), QStringLiteral("wem_sid"), QStringLiteral("ticket"),
                                     QStringLiteral("isphone"), QStringLiteral("unitid"),  QStringLiteral("uid"),
                                     QStringLiteral("type")};
    for (const bool appointed : {false, true}) {
        const auto identity = appointed ? std::optional(kAppointed) : std::nullopt;
        checkAccountLogin(AccountLoginReply::ofCookieLogin(loginFacts(), identity, status, body), appointed, status,
                          body, added);
    }
}

// The renewal of a remembered pass account: accepted only for that account, and the session the
// keeper takes is the one the answer names.
void readAccountTicketLogin(int status, const QByteArray& body)
{
    static const QSet<QString> added{QStringLiteral("wem_uid"), QStringLiteral("wem_sid"), QStringLiteral("unitid"),
                                     QStringLiteral("uid"), QStringLiteral("type")};
    for (const bool appointed : {false, true}) {
        const auto identity = appointed ? std::optional(kAppointed) : std::nullopt;
        const AccountLoginReply reply = AccountLoginReply::ofTicketLogin(loginFacts(), identity, kWemUid, status, body);
        checkAccountLogin(reply, appointed, status, body, added);
        if (reply.verdict != AccountLoginReply::Accepted)
            continue;
        check(reply.info.value(QStringLiteral("wem_uid")).toULongLong() == kWemUid);
        check(login_detail::responseDataText(reply.info, QStringLiteral("wem_sid"))
              == textOf(body, QStringLiteral("wem_sid")));
    }
}

HttpResult answer(int status, const QByteArray& body)
{
    HttpResult result;
    result.setDwRetCode(status);
    result.setStrRetContent(QString::fromUtf8(body));
    return result;
}

// A refused ticket login fills the error with its status; an accepted one leaves it alone.
void readSessionId(int status, const QByteArray& body)
{
    for (const bool isJobNumber : {true, false}) {
        std::optional<platform::Error> error;
        const QString sid = LoginRequestNet::sidOfTicketReply(answer(status, body), isJobNumber, &error);
        check(status == 200 ? !error : (error && error->code == status && sid.isNull()));
    }
}

void readIdentities(const QByteArray& body)
{
    const std::optional<QList<RoleInfo>> roles = LoginRequestNet::identitiesOfReply(answer(200, body));
    check(roles.has_value() == isJsonObject(asText(body)));
    if (!roles)
        return;
    const QJsonValue listed = QJsonDocument::fromJson(asText(body)).object().value(QStringLiteral("bind_users"));
    check(roles->size() <= listed.toArray().size());
    for (const RoleInfo& role : *roles)
        check(role.dwUnitId != 0);
}

void readBinding(const QByteArray& body)
{
    const auto result = LoginRequestNet::bindResultOfReply(answer(200, body));
    check(result != nullptr);
    const QJsonObject object = QJsonDocument::fromJson(asText(body)).object();
    check(result->dwRetCode() == object.value(QStringLiteral("code")).toInteger());
}

void readRegistration(int status, const QByteArray& body)
{
    const RegisterReply reply = RegisterReply::ofResponse(status, QString::fromUtf8(body));
    check(reply.status == status);
    check(reply.dictionary.has_value() == isJsonObject(asText(body)));
    const QVariant message = reply.dictionary ? reply.dictionary->value(QStringLiteral("msg")) : QVariant();
    check(reply.message.isNull() || (message.isValid() && reply.message == message.toString()));
}

template<std::size_t N>
void addAtEachStatus(std::vector<fuzz::ReplyDecoder>& table, const std::array<int, N>& statuses,
                     void (*read)(int, const QByteArray&))
{
    for (const int status : statuses)
        table.emplace_back([status, read](const QVariant&, const QByteArray& body) { read(status, body); });
}

} // namespace

const fuzz::ReplySetUp fuzz::kReplySetUp = fuzz::ReplySetUp::Plain;

// In capture_replies.py's order: the job-number password and ticket logins at each of their
// statuses, the session id and the registration at each of theirs, the identities, the binding,
// then the pass account's cookie and ticket logins at each of their statuses.
const std::vector<fuzz::ReplyDecoder>& fuzz::replyDecoders()
{
    static const std::vector<ReplyDecoder> table = [] {
        std::vector<ReplyDecoder> decoders;
        addAtEachStatus(decoders, kPasswordLoginStatuses, readPasswordLogin);
        addAtEachStatus(decoders, kTicketLoginStatuses, readTicketLogin);
        addAtEachStatus(decoders, kOtherStatuses, readSessionId);
        addAtEachStatus(decoders, kOtherStatuses, readRegistration);
        decoders.emplace_back([](const QVariant&, const QByteArray& body) { readIdentities(body); });
        decoders.emplace_back([](const QVariant&, const QByteArray& body) { readBinding(body); });
        addAtEachStatus(decoders, kCookieLoginStatuses, readCookieLogin);
        addAtEachStatus(decoders, kAccountTicketLoginStatuses, readAccountTicketLogin);
        return decoders;
    }();
    return table;
}
