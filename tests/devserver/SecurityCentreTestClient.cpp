#include "SecurityCentreTestClient.h"

#include "devserver/core/detail/SecurityCentreCipher.h"

#include "platform/Clock.h"

#include <QDataStream>
#include <QDateTime>

using devserver::detail::SecurityCentreCipher;

namespace devserver_test {

namespace {

QByteArray md5Hex(const QByteArray& text)
{
    return SecurityCentreCipher::md5Hex(text);
}

// Head of every request: type, client time, 8-byte session code, app number, constant 3.
void writeHead(QDataStream& out, std::uint16_t type, std::uint32_t time, const QByteArray& sessionCode, std::uint16_t app)
{
    out << type << time;
    QByteArray code = sessionCode.left(8);
    code.append(8 - code.size(), '\0');
    out.writeRawData(code.constData(), 8);
    out << app << std::uint8_t(3);
}

void writeCounted(QDataStream& out, const QByteArray& text)
{
    out << static_cast<std::uint16_t>(text.size());
    out.writeRawData(text.constData(), static_cast<int>(text.size()));
}


} // namespace

SecurityCentreTestClient::SecurityCentreTestClient(TestHttpClient& http, devserver::SecurityCentreSettings settings)
    : m_http(http), m_settings(std::move(settings))
{
}

QByteArray SecurityCentreTestClient::initPacket(std::uint32_t clientTime, std::uint16_t appNumber, const QByteArray& keyText)
{
    QByteArray packet;
    QDataStream out(&packet, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeHead(out, 13001, clientTime, {}, appNumber);
    const QByteArray check = md5Hex("13001" + QByteArray::number(clientTime) + QByteArray::number(appNumber) + "3" + keyText);
    out.writeRawData(check.constData(), 32);
    return packet;
}

QByteArray SecurityCentreTestClient::captchaPacket(std::uint32_t clientTime, const QByteArray& sessionCode,
                                                   std::uint16_t appNumber, const QByteArray& secretKey)
{
    QByteArray packet;
    QDataStream out(&packet, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    writeHead(out, 13003, clientTime, sessionCode, appNumber);
    const QByteArray check = md5Hex("13003" + QByteArray::number(clientTime) + sessionCode + QByteArray::number(appNumber)
                                    + "3" + secretKey);
    out.writeRawData(check.constData(), 32);
    return packet;
}

QByteArray SecurityCentreTestClient::loginPacket(const QString& account, const QString& password, const QString& captcha) const
{
    const QByteArray e1 = SecurityCentreCipher::encryptToHex(account.toUtf8(), secretKey);
    const QByteArray e2 = SecurityCentreCipher::encryptToHex(SecurityCentreCipher::passwordDigest(password, m_settings), secretKey);
    const QByteArray e3 = SecurityCentreCipher::encryptToHex(captcha.toUtf8(), secretKey);
    QByteArray packet;
    QDataStream out(&packet, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const std::uint32_t time = now();
    writeHead(out, 13002, time, sessionCode, appNumber);
    out << std::uint16_t(60001);
    writeCounted(out, e1);
    writeCounted(out, e2);
    writeCounted(out, e3);
    const QByteArray check = md5Hex("13002" + QByteArray::number(time) + sessionCode + QByteArray::number(appNumber)
                                    + "3" + e1 + e2 + e3 + secretKey);
    out.writeRawData(check.constData(), 32);
    return packet;
}

std::uint32_t SecurityCentreTestClient::now() const
{
    return clientTime ? clientTime : static_cast<std::uint32_t>(platform::Clock::shared().now().toSecsSinceEpoch());
}

SecurityCentreTestClient::Reply SecurityCentreTestClient::readReply(const QByteArray& body)
{
    Reply reply;
    QByteArray copy = body;
    QDataStream in(&copy, QIODevice::ReadOnly);
    in.setByteOrder(QDataStream::LittleEndian);
    reply.sessionCode.resize(8);
    in >> reply.type >> reply.serverTime >> reply.code;
    in.readRawData(reply.sessionCode.data(), 8);
    std::uint16_t length = 0;
    in >> length;
    reply.firstBlock.resize(length);
    in.readRawData(reply.firstBlock.data(), length);
    in >> length;
    reply.secondBlock.resize(length);
    in.readRawData(reply.secondBlock.data(), length);
    reply.readable = in.status() == QDataStream::Ok && in.atEnd();
    return reply;
}

SecurityCentreTestClient::Reply SecurityCentreTestClient::exchange(const QByteArray& packet)
{
    const HttpResult result = m_http.post(QStringLiteral("/securitycentre"), packet, "application/x-www-form-urlencoded",
                                          {{"Content-Encoding", "UTF-8"}});
    Reply reply = readReply(result.body);
    reply.httpStatus = result.status;
    return reply;
}

SecurityCentreTestClient::Reply SecurityCentreTestClient::init()
{
    const Reply reply = exchange(initPacket(now(), appNumber, m_settings.keyText));
    if (reply.code == 20180) {
        sessionCode = reply.sessionCode;
        secretKey = SecurityCentreCipher::decryptHex(reply.firstBlock, m_settings.keyText).value_or(QByteArray());
    }
    return reply;
}

SecurityCentreTestClient::Reply SecurityCentreTestClient::captcha()
{
    return exchange(captchaPacket(now(), sessionCode, appNumber, secretKey));
}

SecurityCentreTestClient::Reply SecurityCentreTestClient::login(const QString& account, const QString& password,
                                                                const QString& captcha)
{
    return exchange(loginPacket(account, password, captcha));
}

QByteArray SecurityCentreTestClient::cookieOf(const Reply& reply) const
{
    return SecurityCentreCipher::decryptHex(reply.firstBlock, secretKey).value_or(QByteArray());
}

} // namespace devserver_test
