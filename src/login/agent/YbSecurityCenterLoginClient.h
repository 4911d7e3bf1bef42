#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class YbVexoSecurityCenterLoginAgent;

// What a security-centre login agent asks of its client (a login screen) and tells it. Every
// operation is called on the main thread with the agent as first argument. A captcha is image
// bytes; none means no captcha is needed or came.
class YbSecurityCenterLoginClient {
public:
    virtual ~YbSecurityCenterLoginClient() = default;

    // The application number the packets carry (as u16).
    virtual std::uint32_t appIdForSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) = 0;
    virtual QString accountNameForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) = 0;
    virtual QString passwordForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) = 0;
    // "" when there is no captcha.
    virtual QString captchaForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) = 0;

    // A session is open.
    virtual void didInitWithCaptchaData(YbVexoSecurityCenterLoginAgent& agent, const std::optional<QByteArray>& captcha) = 0;
    virtual void loginToSecurityCenterDidFailToInit(YbVexoSecurityCenterLoginAgent& agent, const QString& reason) = 0;
    virtual void didManualGetCaptchaData(YbVexoSecurityCenterLoginAgent& agent, const QByteArray& captcha) = 0;
    // `restartedInit`: the agent has started a new session.
    virtual void didFailToManualGetCaptchaDataWithReason(YbVexoSecurityCenterLoginAgent& agent, const QString& reason,
                                                         bool restartedInit) = 0;
    virtual void didLoginAndGetCookie(YbVexoSecurityCenterLoginAgent& agent, const QString& cookie) = 0;
    virtual void didFailToLoginWithReason(YbVexoSecurityCenterLoginAgent& agent, const QString& reason,
                                          bool restartedInit, bool passwordError, bool captchaError,
                                          const std::optional<QByteArray>& captcha) = 0;
    // A login that waited for the session was given up: the new session demands this captcha.
    virtual void didInterruptLoginWithCaptchaData(YbVexoSecurityCenterLoginAgent& agent, const QByteArray& captcha) = 0;
    // A login that waited for the session failed: no session could be opened.
    virtual void loginToSecurityCenterDidFailToInitForLogin(YbVexoSecurityCenterLoginAgent& agent,
                                                            const QString& reason) = 0;
};
