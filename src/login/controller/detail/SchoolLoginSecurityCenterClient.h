#pragma once

#include "login/agent/YbSecurityCenterLoginClient.h"

#include <QPointer>

class SchoolLoginViewController;

// The login screen as the security-centre agent's client: the agent holds its client weakly as
// a shared object, and a screen belongs to its container, so the screen owns this small object
// that answers for it. A screen that is gone answers empty texts and hears nothing.
class SchoolLoginSecurityCenterClient final : public YbSecurityCenterLoginClient {
public:
    SchoolLoginSecurityCenterClient(SchoolLoginViewController* screen, std::uint32_t appIdOnVexo);

    std::uint32_t appIdForSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) override;
    QString accountNameForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) override;
    QString passwordForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) override;
    QString captchaForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent& agent) override;
    void didInitWithCaptchaData(YbVexoSecurityCenterLoginAgent& agent, const std::optional<QByteArray>& captcha) override;
    void loginToSecurityCenterDidFailToInit(YbVexoSecurityCenterLoginAgent& agent, const QString& reason) override;
    void didManualGetCaptchaData(YbVexoSecurityCenterLoginAgent& agent, const QByteArray& captcha) override;
    void didFailToManualGetCaptchaDataWithReason(YbVexoSecurityCenterLoginAgent& agent, const QString& reason,
                                                 bool restartedInit) override;
    void didLoginAndGetCookie(YbVexoSecurityCenterLoginAgent& agent, const QString& cookie) override;
    void didFailToLoginWithReason(YbVexoSecurityCenterLoginAgent& agent, const QString& reason, bool restartedInit,
                                  bool passwordError, bool captchaError, const std::optional<QByteArray>& captcha) override;
    void didInterruptLoginWithCaptchaData(YbVexoSecurityCenterLoginAgent& agent, const QByteArray& captcha) override;
    void loginToSecurityCenterDidFailToInitForLogin(YbVexoSecurityCenterLoginAgent& agent, const QString& reason) override;

private:
    QPointer<SchoolLoginViewController> m_screen;
    std::uint32_t m_appIdOnVexo;
};
