// Fuzzes the reading of the security centre's binary replies: the input as the body of an init,
// a captcha and a login reply. A reply read as a success carries what the next step needs.
#include "FuzzSetUp.h"

#include "login/net/YbSecurityCenter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const QUrl kUrl(QStringLiteral("https://sc.tovane.edu.cn/securitycentre"));
// The session key the login reply's blocks are sealed with in the seeds.
const QString kSecretKey = QStringLiteral("Tv8kQz3p");

bool hasText(const YbSecurityCenter::ParsedReply& reply, const QString& key)
{
    return !reply.result.value(key).toString().isEmpty();
}

// Every reply names its URL; a failure says why, a success has its session code.
void checkCommon(const YbSecurityCenter::ParsedReply& reply)
{
    if (reply.result.value(YbSecurityCenter::kUrlKey).toString() != kUrl.toString())
        std::abort();
    if (reply.success ? !hasText(reply, YbSecurityCenter::kSessionCodeKey) : !hasText(reply, YbSecurityCenter::kReasonKey))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (fuzz_set_up::silenceLogging(), true);
    Q_UNUSED(ready);
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));

    const YbSecurityCenter::ParsedReply init = YbSecurityCenter::parseInitReply(body, kUrl);
    checkCommon(init);
    if (init.success && !hasText(init, YbSecurityCenter::kSecretKeyKey))
        std::abort();

    const YbSecurityCenter::ParsedReply captcha = YbSecurityCenter::parseCaptchaReply(body, kUrl);
    checkCommon(captcha);
    if (captcha.success && captcha.result.value(YbSecurityCenter::kCaptchaDataKey).toByteArray().isEmpty())
        std::abort();

    const YbSecurityCenter::ParsedReply login = YbSecurityCenter::parseLoginReply(body, kUrl, kSecretKey);
    checkCommon(login);
    if (login.success && !hasText(login, YbSecurityCenter::kCookieKey))
        std::abort();
    return 0;
}
