#pragma once

#include "login/net/YbSecurityCenterDelegates.h"

#include "foundation/network/HTTPRequestOperation.h"
#include "platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>

// The security centre's three exchanges (init, captcha, login): each one HTTP POST whose whole
// body is a little-endian binary packet, answered by a binary reply. The class has no
// instances: it builds the request packets, sends them through the login component's
// security-centre manager, parses the replies into a result dictionary for its delegate, and
// keeps the process-wide offset between this device's clock and the centre's.
//
// Packets are built on the caller's thread; replies are parsed and delegates called on the
// main thread. Secrets (session key, password, cookie) never reach a log.
class YbSecurityCenter {
public:
    static constexpr std::uint16_t kPacketTypeInit = 13001;
    static constexpr std::uint16_t kPacketTypeLogin = 13002;
    static constexpr std::uint16_t kPacketTypeCaptcha = 13003;
    static constexpr std::uint16_t kReplyTypeInit = 14001;
    static constexpr std::uint16_t kReplyTypeLogin = 14002;
    static constexpr std::uint16_t kReplyTypeCaptcha = 14003;

    // Return codes the client acts on.
    static constexpr std::uint16_t kCodeInitSuccess = 20180;
    static constexpr std::uint16_t kCodeCaptchaSuccess = 20182;
    static constexpr std::uint16_t kCodeLoginSuccess = 20050;
    static constexpr std::uint16_t kCodeBadFormat = 11007;
    static constexpr std::uint16_t kCodeClockRejected = 11009;
    static constexpr std::uint16_t kCodeTooFrequent = 11010;
    static constexpr std::uint16_t kCodeUnknownAccount = 20001;
    static constexpr std::uint16_t kCodeSessionRejected = 20005;
    static constexpr std::uint16_t kCodeWrongPassword = 20042;
    static constexpr std::uint16_t kCodeLoginRestricted = 20049;
    static constexpr std::uint16_t kCodeWrongCaptcha = 20054;

    static constexpr int kSessionCodeBytes = 8;
    static constexpr int kDigestBytes = 32;
    static constexpr int kMaxCountedTextBytes = 32767;

    // Keys of the result dictionary.
    static inline const QString kUrlKey = QStringLiteral("url");
    static inline const QString kPacketTypeKey = QStringLiteral("commPacketType");
    static inline const QString kReturnCodeKey = QStringLiteral("returnCode");
    static inline const QString kSessionCodeKey = QStringLiteral("sessionCode");
    static inline const QString kSecretKeyKey = QStringLiteral("secretKey");
    static inline const QString kCaptchaDataKey = QStringLiteral("captchaData");
    static inline const QString kCookieKey = QStringLiteral("cookie");
    static inline const QString kReasonKey = QStringLiteral("reason");
    static inline const QString kErrorKey = QStringLiteral("NSError");

    // The phases of the failure records.
    static inline const QString kPhaseInit = QStringLiteral("SC_Init");
    static inline const QString kPhaseCaptcha = QStringLiteral("SC_Captcha");
    static inline const QString kPhaseLogin = QStringLiteral("SC_Login");

    // The client's fixed key text when the settings name none (docs/security-centre.md).
    static inline const QString kDefaultKeyText = QStringLiteral("Tv8kQz3p");

    // --- Exchanges (main thread). The delegate is kept alive until its exchange completes. ---
    static HTTPRequestOperation::Ptr netReqInitWithDelegate(std::shared_ptr<YbSecurityCenterNetReqInitDelegate> delegate,
                                                            std::uint32_t appNumber);
    static HTTPRequestOperation::Ptr
    netReqCaptchaWithDelegate(std::shared_ptr<YbSecurityCenterNetReqCaptchaDelegate> delegate, std::uint32_t appNumber,
                              const QString& sessionCode, const QString& secretKey);
    static HTTPRequestOperation::Ptr
    netReqLoginWithDelegate(std::shared_ptr<YbSecurityCenterNetReqLoginDelegate> delegate, std::uint32_t appNumber,
                            const QString& sessionCode, const QString& secretKey, const QString& userName,
                            const QString& userPassword, const QString& captcha);

    // --- Packet builders: the finished request bytes, with the current revised client time. ---
    static QByteArray createHttpDataWithAppNumber(std::uint32_t appNumber);
    static QByteArray createHttpDataWithAppNumber(std::uint32_t appNumber, const QString& sessionCode,
                                                  const QString& secretKey);
    // Account name, password and captcha in clear; the builder encrypts them.
    static QByteArray createHttpDataWithPacketType(std::uint16_t packetType, std::uint32_t appNumber,
                                                   const QString& sessionCode, const QString& secretKey,
                                                   const QString& userName, const QString& userPassword,
                                                   const QString& captcha);

    // --- Reply parsing (pure apart from the clock state and the log) ---
    struct ParsedReply {
        bool success = false;
        QVariantMap result;
        // The result text of the failure record; null when the failure leaves no record.
        QString recordResult;
    };
    // A reply body of the exchange at `url`. The login reply's blocks are decrypted with the
    // session's secret key.
    static ParsedReply parseInitReply(const QByteArray& body, const QUrl& url);
    static ParsedReply parseCaptchaReply(const QByteArray& body, const QUrl& url);
    static ParsedReply parseLoginReply(const QByteArray& body, const QUrl& url, const QString& secretKey);

    // --- Configuration ---
    // The configured "RegisterVexo" URL of the "WEM_API_URL" section; all three are the same.
    static QString urlAboutInit();
    static QString urlAboutCaptcha();
    static QString urlAboutLogin();
    // The client's fixed key text: "KeyText" of the "SecurityCenter" settings, else the default.
    static QString clientKeyText();

    // --- Clock (process-wide) ---
    // Now in seconds since 1970 plus the clock offset, without the fraction; 0 when negative.
    static std::uint32_t getRevisedSecondOffetSince1970();
    // Offset = server time - now (whole seconds).
    static void updateServerClientShiftingOfSecondOffetSince1970(std::uint32_t serverTime);
    // A rejected clock (11009) counts; the third in a row resets count and offset to 0. Any
    // other code resets the count.
    static void recordServerCheckClientSecondOffetSince1970Valid(bool valid);
    static double clockOffset();
    // Puts the clock state back to its start (for tests).
    static void resetClockState();

    // --- Packet writing: little-endian; nothing when the buffer is absent ---
    static void appendByte(QByteArray* data, std::uint8_t value);
    static void appendUInt16(QByteArray* data, std::uint16_t value);
    static void appendUInt32(QByteArray* data, std::uint32_t value);
    // A blank text writes nothing (or a count of 0). A counted text is cut to 32,767 bytes and
    // to the byte limit; each cut logs a warning.
    static void appendNSString(QByteArray* data, const QString& text, bool firstUInt16Size, int length);

    // --- Packet reading: a range outside the bytes reads as 0, empty text or empty data ---
    static std::uint16_t getUInt16FromDataHead(const QByteArray& data, qsizetype offset);
    static std::uint32_t getUInt32FromDataHead(const QByteArray& data, qsizetype offset);
    // Empty text for a range outside, a length of 0 or bytes that are not UTF-8.
    static QString getNSStringFromDataHead(const QByteArray& data, qsizetype offset, qsizetype length);
    static QByteArray getNSDataFromDataHead(const QByteArray& data, qsizetype offset, qsizetype length);

    // --- Failure records ---
    // One login-failure record for an exchange: none for error -1009; the op code is the phase
    // joined to "X" (no error), the error's name or its code.
    static void addVexoSCRecordWithPhase(const QString& phase, const QString& host,
                                         const std::optional<platform::Error>& error, const QString& result);

private:
    // The session code as its field carries it: its UTF-8 bytes cut or zero-padded to 8.
    static QByteArray sessionCodeField(const QString& sessionCode);
    static QByteArray header(std::uint16_t packetType, std::uint32_t clientTime, const QByteArray& sessionCode,
                             std::uint32_t appNumber);
    static QByteArray digestOf(const QByteArray& checkText);
};
