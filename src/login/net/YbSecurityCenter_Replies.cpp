// Reading the security centre's replies into result dictionaries.
#include "login/net/YbSecurityCenter.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include <QHash>

namespace {

constexpr qsizetype kTypeOffset = 0;
constexpr qsizetype kServerTimeOffset = 2;
constexpr qsizetype kReturnCodeOffset = 6;
constexpr qsizetype kSessionCodeOffset = 8;
constexpr qsizetype kFirstBlockLengthOffset = 16;
constexpr qsizetype kFirstBlockOffset = 18;

const QString kServerFault = QStringLiteral("服务器返回异常");
const QString kClockText = QStringLiteral("您的系统时间和服务器时间相差过大");
const QString kTooFrequentText = QStringLiteral("对服务器请求太过频繁");

YbSecurityCenter::ParsedReply failed(YbSecurityCenter::ParsedReply reply, const QString& reason, const QString& record)
{
    reply.success = false;
    reply.result.insert(YbSecurityCenter::kReasonKey, reason);
    reply.recordResult = record;
    return reply;
}

QString retCodeRecord(std::uint16_t code)
{
    return QStringLiteral("RetCode_%1").arg(code);
}

// The session code of a reply: the fixed text at 8, without the zero bytes that pad a short one.
QString replySessionCode(const QByteArray& body)
{
    QString code = YbSecurityCenter::getNSStringFromDataHead(body, kSessionCodeOffset, YbSecurityCenter::kSessionCodeBytes);
    while (code.endsWith(QChar(u'\0')))
        code.chop(1);
    return code;
}

// The common steps of every reply: "url", the packet type, the clock, the return code. Answers
// the return code, or the failure when there is no body or the type is not the expected one.
std::uint16_t readHead(const QByteArray& body, const QUrl& url, std::uint16_t expectedType,
                       YbSecurityCenter::ParsedReply& reply, bool& ok)
{
    reply.result.insert(YbSecurityCenter::kUrlKey, url.toString());
    ok = false;
    if (body.isEmpty()) {
        reply = failed(reply, kServerFault, QStringLiteral("PacketError"));
        return 0;
    }
    const std::uint16_t type = YbSecurityCenter::getUInt16FromDataHead(body, kTypeOffset);
    reply.result.insert(YbSecurityCenter::kPacketTypeKey, uint(type));
    YbSecurityCenter::updateServerClientShiftingOfSecondOffetSince1970(
        YbSecurityCenter::getUInt32FromDataHead(body, kServerTimeOffset));
    if (type != expectedType) {
        reply = failed(reply, kServerFault, QStringLiteral("PacketError"));
        return 0;
    }
    const std::uint16_t code = YbSecurityCenter::getUInt16FromDataHead(body, kReturnCodeOffset);
    reply.result.insert(YbSecurityCenter::kReturnCodeKey, uint(code));
    YbSecurityCenter::recordServerCheckClientSecondOffetSince1970Valid(code != YbSecurityCenter::kCodeClockRejected);
    ok = true;
    return code;
}

// Takes the session code into the result; a reply without one has failed.
bool takeSessionCode(const QByteArray& body, YbSecurityCenter::ParsedReply& reply)
{
    const QString sessionCode = replySessionCode(body);
    if (sessionCode.isEmpty()) {
        reply = failed(reply, kServerFault, QStringLiteral("SessionCodeEmpty"));
        return false;
    }
    reply.result.insert(YbSecurityCenter::kSessionCodeKey, sessionCode);
    return true;
}

// What the init and captcha replies share before their blocks: the head, a refusal (any code
// but `successCode`) with the exchange's reason for it, and the session code. False when the
// reply has failed.
bool readSessionReply(const QByteArray& body, const QUrl& url, std::uint16_t expectedType, std::uint16_t successCode,
                      QString (*refusalReason)(std::uint16_t code), YbSecurityCenter::ParsedReply& reply)
{
    bool ok = false;
    const std::uint16_t code = readHead(body, url, expectedType, reply, ok);
    if (!ok)
        return false;
    if (code != successCode) {
        reply = failed(reply, refusalReason(code), retCodeRecord(code));
        return false;
    }
    return takeSessionCode(body, reply);
}

QString initRefusalReason(std::uint16_t code)
{
    switch (code) {
    case YbSecurityCenter::kCodeBadFormat:
        return QStringLiteral("请求格式错误");
    case YbSecurityCenter::kCodeClockRejected:
        return kClockText;
    case YbSecurityCenter::kCodeTooFrequent:
        return kTooFrequentText;
    default:
        return QStringLiteral("服务器异常");
    }
}

QString captchaRefusalReason(std::uint16_t code)
{
    switch (code) {
    case YbSecurityCenter::kCodeBadFormat:
        return QStringLiteral("刷新请求格式错误");
    case YbSecurityCenter::kCodeClockRejected:
        return kClockText;
    default:
        return QStringLiteral("服务器异常");
    }
}

QString loginReasonForCode(std::uint16_t code)
{
    static const QHash<std::uint16_t, QString> reasons = {
        {YbSecurityCenter::kCodeBadFormat, QStringLiteral("校验码不正确")},
        {YbSecurityCenter::kCodeClockRejected, kClockText},
        {YbSecurityCenter::kCodeTooFrequent, kTooFrequentText},
        {YbSecurityCenter::kCodeUnknownAccount, QStringLiteral("帐号不存在")},
        {20006, QStringLiteral("登录数据无法解析")},
        {YbSecurityCenter::kCodeWrongPassword, QStringLiteral("密码不正确")},
        {YbSecurityCenter::kCodeLoginRestricted, QStringLiteral("登录限制")},
        {20051, QStringLiteral("密码长度不合法")},
        {YbSecurityCenter::kCodeWrongCaptcha, QStringLiteral("验证码错误")},
        {20092, QStringLiteral("邮箱帐号未激活")},
        {20181, QStringLiteral("客户端登录初始化失败")},
    };
    return reasons.value(code, QStringLiteral("未知异常"));
}

} // namespace

YbSecurityCenter::ParsedReply YbSecurityCenter::parseInitReply(const QByteArray& body, const QUrl& url)
{
    ParsedReply reply;
    if (!readSessionReply(body, url, kReplyTypeInit, kCodeInitSuccess, initRefusalReason, reply))
        return reply;
    const qsizetype keyLength = getUInt16FromDataHead(body, kFirstBlockLengthOffset);
    const QString encryptedKey = getNSStringFromDataHead(body, kFirstBlockOffset, keyLength);
    if (encryptedKey.isEmpty())
        return failed(reply, kServerFault, QStringLiteral("SecretKeyEmpty"));
    const QString secretKey = YbCommonFunc::securityCenterDecryptString(encryptedKey, clientKeyText());
    if (secretKey.isEmpty())
        return failed(reply, kServerFault, QStringLiteral("SecretKeyError"));
    reply.result.insert(kSecretKeyKey, secretKey);
    const qsizetype captchaLength = getUInt16FromDataHead(body, kFirstBlockOffset + keyLength);
    const QByteArray captcha = getNSDataFromDataHead(body, kFirstBlockOffset + keyLength + 2, captchaLength);
    if (!captcha.isEmpty())
        reply.result.insert(kCaptchaDataKey, captcha);
    reply.success = true;
    return reply;
}

YbSecurityCenter::ParsedReply YbSecurityCenter::parseCaptchaReply(const QByteArray& body, const QUrl& url)
{
    ParsedReply reply;
    if (!readSessionReply(body, url, kReplyTypeCaptcha, kCodeCaptchaSuccess, captchaRefusalReason, reply))
        return reply;
    const QByteArray captcha =
        getNSDataFromDataHead(body, kFirstBlockOffset, getUInt16FromDataHead(body, kFirstBlockLengthOffset));
    if (captcha.isEmpty())
        return failed(reply, QStringLiteral("未成功获取验证码"), QStringLiteral("CaptchaEmpty"));
    reply.result.insert(kCaptchaDataKey, captcha);
    reply.success = true;
    return reply;
}

YbSecurityCenter::ParsedReply YbSecurityCenter::parseLoginReply(const QByteArray& body, const QUrl& url,
                                                                const QString& secretKey)
{
    ParsedReply reply;
    bool ok = false;
    const std::uint16_t code = readHead(body, url, kReplyTypeLogin, reply, ok);
    if (!ok)
        return reply;
    const qsizetype firstLength = getUInt16FromDataHead(body, kFirstBlockLengthOffset);
    const QString firstBlock = getNSStringFromDataHead(body, kFirstBlockOffset, firstLength);
    const QString decrypted =
        firstBlock.isEmpty() ? QString() : YbCommonFunc::securityCenterDecryptString(firstBlock, secretKey);

    if (code == kCodeLoginSuccess) {
        if (!takeSessionCode(body, reply))
            return reply;
        if (decrypted.isEmpty())
            return failed(reply, QStringLiteral("登录服务器返回数据异常"), QStringLiteral("CookieNotFound"));
        reply.result.insert(kCookieKey, decrypted);
        reply.success = true;
        return reply;
    }

    QString reason = decrypted.isEmpty() ? loginReasonForCode(code) : decrypted;
    if (code == kCodeUnknownAccount)
        reason = QStringLiteral("帐号不存在或密码错误");
    const qsizetype captchaLength = getUInt16FromDataHead(body, kFirstBlockOffset + firstLength);
    const QByteArray captcha = getNSDataFromDataHead(body, kFirstBlockOffset + firstLength + 2, captchaLength);
    if (!captcha.isEmpty())
        reply.result.insert(kCaptchaDataKey, captcha);
    // Refusals of the user's own input are expected; they are not reported as failures.
    const bool userError = code == kCodeUnknownAccount || code == kCodeWrongPassword || code == kCodeLoginRestricted
                           || code == kCodeWrongCaptcha;
    return failed(reply, reason, userError ? QString() : retCodeRecord(code));
}
