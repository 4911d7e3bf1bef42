#pragma once

#include "TestHttpClient.h"

#include "devserver/core/SecurityCentreSettings.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace devserver_test {

// A security-centre client of the tests' own: it writes the request packets byte by byte
// from the wire's description (little-endian, with QDataStream) and reads the replies the
// same way, so the server's codec is checked by a second reading. Its ciphers are the
// server's, which the codec tests pin to golden vectors.
class SecurityCentreTestClient {
public:
    struct Reply {
        int httpStatus = 0;
        std::uint16_t type = 0;
        std::uint32_t serverTime = 0;
        std::uint16_t code = 0;
        QByteArray sessionCode;
        QByteArray firstBlock;
        QByteArray secondBlock;
        bool readable = false; // the body held a whole reply head and both blocks
    };

    SecurityCentreTestClient(TestHttpClient& http, devserver::SecurityCentreSettings settings = {});

    // The three exchanges. A good init keeps the session code and the decrypted secret key.
    Reply init();
    Reply captcha();
    Reply login(const QString& account, const QString& password, const QString& captcha = {});
    // The cookie of a good login reply, decrypted.
    QByteArray cookieOf(const Reply& reply) const;
    // Sends the bytes as a packet.
    Reply exchange(const QByteArray& packet);

    // Packets, for golden tests and for tests that spoil one field.
    static QByteArray initPacket(std::uint32_t clientTime, std::uint16_t appNumber, const QByteArray& keyText);
    static QByteArray captchaPacket(std::uint32_t clientTime, const QByteArray& sessionCode, std::uint16_t appNumber,
                                    const QByteArray& secretKey);
    QByteArray loginPacket(const QString& account, const QString& password, const QString& captcha) const;
    static Reply readReply(const QByteArray& body);

    // The client's clock; the current time unless a test sets it.
    std::uint32_t clientTime = 0;
    std::uint16_t appNumber = 1;
    QByteArray sessionCode;
    QByteArray secretKey;

    // The time the next packet carries.
    std::uint32_t now() const;

private:
    TestHttpClient& m_http;
    devserver::SecurityCentreSettings m_settings;
};

} // namespace devserver_test
