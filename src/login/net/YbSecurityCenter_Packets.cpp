// The security centre's request packets and the little-endian field writers and readers.
#include "login/net/YbSecurityCenter.h"

#include "foundation/common_framework/YbCommonFunc.h"
#include "platform/Log.h"

#include <QCryptographicHash>
#include <QStringDecoder>
#include <QtEndian>

namespace {

constexpr std::uint8_t kHeadConstant = 3;
constexpr std::uint16_t kLoginConstant = 60001;
constexpr qsizetype kInitPacketBytes = 49;

} // namespace

void YbSecurityCenter::appendByte(QByteArray* data, std::uint8_t value)
{
    if (data)
        data->append(char(value));
}

void YbSecurityCenter::appendUInt16(QByteArray* data, std::uint16_t value)
{
    if (!data)
        return;
    char bytes[2];
    qToLittleEndian(value, bytes);
    data->append(bytes, sizeof bytes);
}

void YbSecurityCenter::appendUInt32(QByteArray* data, std::uint32_t value)
{
    if (!data)
        return;
    char bytes[4];
    qToLittleEndian(value, bytes);
    data->append(bytes, sizeof bytes);
}

void YbSecurityCenter::appendNSString(QByteArray* data, const QString& text, bool firstUInt16Size, int length)
{
    if (!data)
        return;
    QByteArray bytes = YbCommonFunc::stringIsNullOrEmpty(text) ? QByteArray() : text.toUtf8();
    if (firstUInt16Size && bytes.size() > kMaxCountedTextBytes) {
        LOG_WARN("security centre: a counted text of %lld bytes is cut to %d", qlonglong(bytes.size()),
                 kMaxCountedTextBytes);
        bytes.truncate(kMaxCountedTextBytes);
    }
    if (length >= 0 && bytes.size() > length) {
        LOG_WARN("security centre: a text of %lld bytes is cut to %d", qlonglong(bytes.size()), length);
        bytes.truncate(length);
    }
    if (firstUInt16Size)
        appendUInt16(data, std::uint16_t(bytes.size()));
    data->append(bytes);
}

std::uint16_t YbSecurityCenter::getUInt16FromDataHead(const QByteArray& data, qsizetype offset)
{
    if (offset < 0 || offset + 2 > data.size())
        return 0;
    return qFromLittleEndian<std::uint16_t>(data.constData() + offset);
}

std::uint32_t YbSecurityCenter::getUInt32FromDataHead(const QByteArray& data, qsizetype offset)
{
    if (offset < 0 || offset + 4 > data.size())
        return 0;
    return qFromLittleEndian<std::uint32_t>(data.constData() + offset);
}

QByteArray YbSecurityCenter::getNSDataFromDataHead(const QByteArray& data, qsizetype offset, qsizetype length)
{
    if (length <= 0)
        return {};
    if (offset < 0 || offset + length > data.size()) {
        if (!data.isEmpty())
            LOG_WARN("getNSDataFromDataHead range out");
        return {};
    }
    return data.mid(offset, length);
}

QString YbSecurityCenter::getNSStringFromDataHead(const QByteArray& data, qsizetype offset, qsizetype length)
{
    const QByteArray bytes = getNSDataFromDataHead(data, offset, length);
    if (bytes.isEmpty())
        return QStringLiteral("");
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? QStringLiteral("") : text;
}

QByteArray YbSecurityCenter::sessionCodeField(const QString& sessionCode)
{
    // A short code is padded with zero bytes, so the fields after it stay at their offsets.
    QByteArray field = YbCommonFunc::stringIsNullOrEmpty(sessionCode) ? QByteArray() : sessionCode.toUtf8();
    field.truncate(kSessionCodeBytes);
    field.append(kSessionCodeBytes - field.size(), '\0');
    return field;
}

QByteArray YbSecurityCenter::header(std::uint16_t packetType, std::uint32_t clientTime, const QByteArray& sessionCode,
                                    std::uint32_t appNumber)
{
    QByteArray packet;
    appendUInt16(&packet, packetType);
    appendUInt32(&packet, clientTime);
    packet.append(sessionCode);
    appendUInt16(&packet, std::uint16_t(appNumber));
    appendByte(&packet, kHeadConstant);
    return packet;
}

QByteArray YbSecurityCenter::digestOf(const QByteArray& checkText)
{
    return QCryptographicHash::hash(checkText, QCryptographicHash::Md5).toHex();
}

QByteArray YbSecurityCenter::createHttpDataWithAppNumber(std::uint32_t appNumber)
{
    const std::uint32_t clientTime = getRevisedSecondOffetSince1970();
    const QByteArray noSession(kSessionCodeBytes, '\0');
    QByteArray packet = header(kPacketTypeInit, clientTime, noSession, appNumber);
    const QByteArray checkText = QByteArray::number(kPacketTypeInit) + QByteArray::number(clientTime)
                                 + QByteArray::number(std::uint16_t(appNumber)) + QByteArray::number(kHeadConstant)
                                 + clientKeyText().toUtf8();
    packet.append(digestOf(checkText));
    if (packet.size() != kInitPacketBytes)
        LOG_ERROR("Zelt通行证中心登录初始化包发送 大小不正确");
    return packet;
}

QByteArray YbSecurityCenter::createHttpDataWithAppNumber(std::uint32_t appNumber, const QString& sessionCode,
                                                         const QString& secretKey)
{
    const std::uint32_t clientTime = getRevisedSecondOffetSince1970();
    const QByteArray session = sessionCodeField(sessionCode);
    QByteArray packet = header(kPacketTypeCaptcha, clientTime, session, appNumber);
    const QByteArray checkText = QByteArray::number(kPacketTypeCaptcha) + QByteArray::number(clientTime) + session
                                 + QByteArray::number(std::uint16_t(appNumber)) + QByteArray::number(kHeadConstant)
                                 + secretKey.toUtf8();
    packet.append(digestOf(checkText));
    return packet;
}

QByteArray YbSecurityCenter::createHttpDataWithPacketType(std::uint16_t packetType, std::uint32_t appNumber,
                                                          const QString& sessionCode, const QString& secretKey,
                                                          const QString& userName, const QString& userPassword,
                                                          const QString& captcha)
{
    const std::uint32_t clientTime = getRevisedSecondOffetSince1970();
    const QByteArray session = sessionCodeField(sessionCode);
    const QString account = YbCommonFunc::securityCenterEncryptString(userName, secretKey);
    const QString password = YbCommonFunc::securityCenterEncryptPasswordString(userPassword, secretKey);
    const QString code = YbCommonFunc::securityCenterEncryptString(captcha, secretKey);

    QByteArray packet = header(packetType, clientTime, session, appNumber);
    appendUInt16(&packet, kLoginConstant);
    appendNSString(&packet, account, true, kMaxCountedTextBytes);
    appendNSString(&packet, password, true, kMaxCountedTextBytes);
    appendNSString(&packet, code, true, kMaxCountedTextBytes);
    // The check text names the login type whatever type the header carries.
    const QByteArray checkText = QByteArray::number(kPacketTypeLogin) + QByteArray::number(clientTime) + session
                                 + QByteArray::number(std::uint16_t(appNumber)) + QByteArray::number(kHeadConstant)
                                 + account.toUtf8() + password.toUtf8() + code.toUtf8() + secretKey.toUtf8();
    packet.append(digestOf(checkText));
    return packet;
}
