#include "devserver/core/detail/RegistrationService.h"

#include "devserver/core/detail/IdCardNumber.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QRegularExpression>

#include <functional>

namespace devserver::detail {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

// The account platform's refusals of a new account.
constexpr int kWemAccountLength = 50000;
constexpr int kWemAccountCharacters = 50001;
constexpr int kWemPasswordLength = 50013;

HttpResponse bindingCodeReply(int code, const QString& message, QJsonObject more = {})
{
    more.insert(QStringLiteral("code"), code);
    more.insert(QStringLiteral("msg"), message);
    return jsonReply(more);
}

// The identity fields every identity request carries; nothing (and the 400 reply) when they
// are missing, mistyped or the number cannot be an ID-card number.
struct BindingIdentityFields {
    quint64 unitId = 0;
    QString username;
    QString idCardNo;
};

std::variant<BindingIdentityFields, HttpResponse> readBindingIdentity(JsonReader& reader, const QString& unitKey)
{
    BindingIdentityFields fields{reader.unsignedNumber(unitKey), reader.text(QStringLiteral("username")),
                          reader.text(QStringLiteral("idcardno"))};
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (fields.username.trimmed().isEmpty())
        return errorReply(400, QStringLiteral("姓名不能为空"));
    if (!IdCardNumber::isValid(fields.idCardNo))
        return errorReply(400, QStringLiteral("身份证号码不正确"));
    return fields;
}

// Reads the body and its identity fields and hands them on; the 400 reply when they fail.
HttpResponse withBindingIdentity(const HttpRequest& request, const QString& unitKey,
                                 const std::function<HttpResponse(JsonReader&, const BindingIdentityFields&)>& next)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const auto fields = readBindingIdentity(reader, unitKey);
    if (const auto* refusal = std::get_if<HttpResponse>(&fields))
        return *refusal;
    return next(reader, std::get<BindingIdentityFields>(fields));
}

// 417 for no such student, 418 (with the account) for one bound already; nothing for a free one.
std::optional<HttpResponse> unfreeIdentityReply(const Directory::Member& member)
{
    if (!member)
        return bindingCodeReply(417, QStringLiteral("没有找到与姓名和身份证号码相符的学生"));
    if (member.person->identityBound)
        return bindingCodeReply(418, QStringLiteral("该身份已绑定通行证帐号"),
                                QJsonObject{{QStringLiteral("wem_account"), member.person->passAccount}});
    return std::nullopt;
}

bool isMobileNumber(const QString& text)
{
    static const QRegularExpression kPhone(QStringLiteral("^1[0-9]{10}$"));
    return kPhone.match(text).hasMatch();
}

} // namespace

void RegistrationService::addRoutes(ServiceRouter& router)
{
    router.add("POST", QStringLiteral("/api/student/check"), [this](const HttpRequest& request) { return check(request); });
    router.add("POST", QStringLiteral("/api/student/appeal"), [this](const HttpRequest& request) { return appeal(request); });
    router.add("POST", QStringLiteral("/api/student/reg"), [this](const HttpRequest& request) { return registration(request); });
    router.addWithSession("POST", QStringLiteral("/api/student/bind"),
                          [this](const HttpRequest& request, Session& session) { return bind(request, session); });
    for (const QString& platform : {QStringLiteral("/zqsoap/"), QStringLiteral("/zqskiv/")}) {
        router.addWithSession("POST", platform + QStringLiteral("sendcode"),
                              [this](const HttpRequest& request, Session&) { return sendCode(request); });
        router.addWithSession("POST", platform + QStringLiteral("bindsecphone"),
                              [this](const HttpRequest& request, Session& session) { return bindPhone(request, session); });
    }
    router.add("GET", QStringLiteral("/feedback/protocol"), [](const HttpRequest&) {
        return HttpResponse::bytes(QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>用户协议</title></head>"
                                                  "<body><h1>通行证用户协议</h1><p>使用本服务即表示您同意遵守校园通行证的各项规定。</p>"
                                                  "</body></html>")
                                       .toUtf8(),
                                   "text/html; charset=utf-8");
    });
}

HttpResponse RegistrationService::check(const HttpRequest& request)
{
    return withBindingIdentity(request, QStringLiteral("unitid"), [this](JsonReader&, const BindingIdentityFields& identity) {
        const Directory::Member member = m_model.findStudent(identity.unitId, identity.username, identity.idCardNo);
        return unfreeIdentityReply(member).value_or(bindingCodeReply(200, QStringLiteral("身份验证通过")));
    });
}

HttpResponse RegistrationService::appeal(const HttpRequest& request)
{
    return withBindingIdentity(request, QStringLiteral("unit_id"), [this](JsonReader& reader, const BindingIdentityFields& identity) {
        const qint64 type = reader.integer(QStringLiteral("type"));
        const QString mobile = reader.text(QStringLiteral("mobilephone"));
        std::optional<QString> specialty;
        if (reader.has(QStringLiteral("specialty")))
            specialty = reader.text(QStringLiteral("specialty"));
        if (!reader.ok())
            return errorReply(400, reader.problem());
        if (type != 1 && type != 2)
            return errorReply(400, QStringLiteral("申诉类型只能是 1 或 2"));
        if (!isMobileNumber(mobile))
            return errorReply(400, QStringLiteral("手机号码不正确"));
        m_model.addAppeal({int(type), identity.username, identity.idCardNo, mobile, specialty});
        return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("申诉已提交")}});
    });
}

HttpResponse RegistrationService::registration(const HttpRequest& request)
{
    return withBindingIdentity(request, QStringLiteral("unitid"), [this](JsonReader& reader, const BindingIdentityFields& identity) {
        const QString account = reader.text(QStringLiteral("wem_account"));
        const QString password = reader.text(QStringLiteral("password"));
        const QString blowfish = reader.text(QStringLiteral("blowfish"));
        if (!reader.ok())
            return errorReply(400, reader.problem());
        if (blowfish.isEmpty())
            return errorReply(400, QStringLiteral("blowfish 不能为空"));

        const Directory::Member member = m_model.findStudent(identity.unitId, identity.username, identity.idCardNo);
        if (auto refusal = unfreeIdentityReply(member))
            return *refusal;
        static const QRegularExpression kAccountName(QStringLiteral("^[a-z0-9][a-z0-9._]*$"));
        const auto refused = [](int error, const QString& message) {
            return bindingCodeReply(420, message, QJsonObject{{QStringLiteral("wem_error"), error}});
        };
        if (account.size() < 4 || account.size() > 70)
            return refused(kWemAccountLength, QStringLiteral("帐号应为4-70个小写字母或者数字！"));
        if (!kAccountName.match(account).hasMatch())
            return refused(kWemAccountCharacters, QStringLiteral("帐号含有非法字符"));
        if (m_directory.findPassAccount(account))
            return bindingCodeReply(419, QStringLiteral("帐号已经被使用！"));
        if (password.size() < 6 || password.size() > 12)
            return refused(kWemPasswordLength, QStringLiteral("密码应为6-12个字符串！"));

        const quint64 wemUid = m_directory.openPassAccount(*member.person, account, password);
        m_model.addSignUp({member.identity->uid, wemUid, account});
        Session& session = m_sessions.open(*member.person, *member.identity, LoginKind::PassAccount);
        const QString ticket = m_sessions.issueTicket(session, blowfish);
        return bindingCodeReply(200, QStringLiteral("注册成功"),
                                QJsonObject{{QStringLiteral("kiv_uid"), qint64(member.identity->uid)},
                                            {QStringLiteral("wem_uid"), qint64(wemUid)},
                                            {QStringLiteral("ticket"), ticket},
                                            {QStringLiteral("wem_sid"), session.sid}});
    });
}

HttpResponse RegistrationService::bind(const HttpRequest& request, Session& session)
{
    return withBindingIdentity(request, QStringLiteral("unitid"), [&](JsonReader&, const BindingIdentityFields& identity) {
        // The binding names the pass account by its login's session; a job-number session has none.
        if (session.kind != LoginKind::PassAccount)
            return errorReply(401, QStringLiteral("请先用通行证帐号登录"));
        const Directory::Member member = m_model.findStudent(identity.unitId, identity.username, identity.idCardNo);
        if (!member)
            return bindingCodeReply(417, QStringLiteral("没有找到与姓名和身份证号码相符的学生"));
        if (session.person->identityBound || member.person->identityBound)
            return jsonReply(QJsonObject{{QStringLiteral("code"), 409}, {QStringLiteral("msg"), QStringLiteral("该帐号或身份已绑定")}}, 409);
        // A pass account here belongs to one person; it binds that person's own identity.
        if (member.person != session.person)
            return jsonReply(QJsonObject{{QStringLiteral("code"), 403}, {QStringLiteral("msg"), QStringLiteral("该身份不属于当前帐号")}}, 403);
        member.person->identityBound = true;
        return bindingCodeReply(200, QStringLiteral("绑定成功"),
                                QJsonObject{{QStringLiteral("kiv_uid"), qint64(member.identity->uid)},
                                            {QStringLiteral("wem_uid"), qint64(member.person->wemUid)}});
    });
}

HttpResponse RegistrationService::sendCode(const HttpRequest& request)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const QString phone = reader.text(QStringLiteral("phone"));
    const QString type = reader.text(QStringLiteral("type"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!isMobileNumber(phone))
        return errorReply(400, QStringLiteral("手机号码不正确"));
    if (type != QLatin1String("2"))
        return errorReply(400, QStringLiteral("验证码类型不正确"));
    m_model.sendCode(phone);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("验证码已发送")}});
}

HttpResponse RegistrationService::bindPhone(const HttpRequest& request, Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    JsonReader reader(*body);
    const quint64 wemUid = reader.unsignedNumber(QStringLiteral("uid"));
    const QString phone = reader.text(QStringLiteral("secphone"));
    const QString code = reader.text(QStringLiteral("verifycode"));
    if (!reader.ok())
        return errorReply(400, reader.problem());
    if (!isMobileNumber(phone))
        return errorReply(400, QStringLiteral("手机号码不正确"));
    if (wemUid == 0 || session.person->wemUid != wemUid)
        return errorReply(403, QStringLiteral("只能绑定自己的帐号"));
    if (!m_model.takeCode(phone, code))
        return errorReply(400, QStringLiteral("验证码不正确"));
    session.person->mobile = phone;
    session.person->boundMobile = true;
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("绑定成功")}});
}

} // namespace devserver::detail
