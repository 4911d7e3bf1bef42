// The security-centre operations of YbCommonFunc.
#include "foundation/common_framework/YbCommonFunc.h"

#include "foundation/common_framework/security/YbCommonDES.h"
#include "foundation/common_framework/security/YbCommonMD5.h"
#include "foundation/common_framework/security/YbSecurityCenterSettings.h"

#include <QtEndian>

namespace {

constexpr std::uint64_t kSecurityCenterBufferSize = 1024;

} // namespace

QString YbCommonFunc::calcSecurityCenterObscureMD5ForString(const QString& text)
{
    if (stringIsNullOrEmpty(text))
        return QStringLiteral("");
    const YbSecurityCenterDigestConstants constants = YbSecurityCenterSettings::digestConstants();
    QByteArray input = text.toUtf8();
    char value[4];
    qToLittleEndian(constants.value, value);
    input.append(value, sizeof value);
    input.append(constants.text);
    return MD5FromData(input);
}

QString YbCommonFunc::securityCenterEncryptString(const QString& text, const QString& keyString)
{
    return YbCommonDES::simpleDesEncryptString(text, keyString, kSecurityCenterBufferSize, false);
}

QString YbCommonFunc::securityCenterDecryptString(const QString& hexText, const QString& keyString)
{
    return YbCommonDES::simpleDesDecryptString(hexText, keyString, kSecurityCenterBufferSize);
}

QString YbCommonFunc::securityCenterEncryptPasswordString(const QString& password, const QString& keyString)
{
    return securityCenterEncryptString(calcSecurityCenterObscureMD5ForString(password), keyString);
}
