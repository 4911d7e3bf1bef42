#include "login/controller/detail/SchoolLoginSecurityCenterClient.h"

#include "login/controller/SchoolLoginViewController.h"

SchoolLoginSecurityCenterClient::SchoolLoginSecurityCenterClient(SchoolLoginViewController* screen,
                                                                 std::uint32_t appIdOnVexo)
    : m_screen(screen), m_appIdOnVexo(appIdOnVexo)
{
}

std::uint32_t SchoolLoginSecurityCenterClient::appIdForSecurityCenter(YbVexoSecurityCenterLoginAgent&)
{
    return m_appIdOnVexo;
}

QString SchoolLoginSecurityCenterClient::accountNameForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&)
{
    return m_screen ? m_screen->tfName()->text() : QString();
}

QString SchoolLoginSecurityCenterClient::passwordForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&)
{
    return m_screen ? m_screen->tfPwd()->text() : QString();
}

QString SchoolLoginSecurityCenterClient::captchaForLoginSecurityCenter(YbVexoSecurityCenterLoginAgent&)
{
    if (!m_screen || m_screen->eCaptchaStatus() != SchoolLoginViewController::AccountCaptcha)
        return QStringLiteral("");
    return m_screen->tfCaptcha()->text();
}

void SchoolLoginSecurityCenterClient::didInitWithCaptchaData(YbVexoSecurityCenterLoginAgent&,
                                                             const std::optional<QByteArray>& captcha)
{
    if (m_screen)
        m_screen->didInitWithCaptchaData(captcha);
}

void SchoolLoginSecurityCenterClient::loginToSecurityCenterDidFailToInit(YbVexoSecurityCenterLoginAgent&,
                                                                         const QString& reason)
{
    if (m_screen)
        m_screen->loginToSecurityCenterDidFailToInit(reason);
}

void SchoolLoginSecurityCenterClient::didManualGetCaptchaData(YbVexoSecurityCenterLoginAgent&, const QByteArray& captcha)
{
    if (m_screen)
        m_screen->didManualGetCaptchaData(captcha.isEmpty() ? std::nullopt : std::optional<QByteArray>(captcha));
}

void SchoolLoginSecurityCenterClient::didFailToManualGetCaptchaDataWithReason(YbVexoSecurityCenterLoginAgent&,
                                                                              const QString& reason, bool restartedInit)
{
    if (m_screen)
        m_screen->didFailToManualGetCaptchaDataWithReason(reason, restartedInit);
}

void SchoolLoginSecurityCenterClient::didLoginAndGetCookie(YbVexoSecurityCenterLoginAgent&, const QString& cookie)
{
    if (m_screen)
        m_screen->didLoginAndGetCookie(cookie);
}

void SchoolLoginSecurityCenterClient::didFailToLoginWithReason(YbVexoSecurityCenterLoginAgent&, const QString& reason,
                                                               bool restartedInit, bool passwordError, bool captchaError,
                                                               const std::optional<QByteArray>& captcha)
{
    if (m_screen)
        m_screen->didFailToLoginWithReason(reason, restartedInit, passwordError, captchaError, captcha);
}

void SchoolLoginSecurityCenterClient::didInterruptLoginWithCaptchaData(YbVexoSecurityCenterLoginAgent&,
                                                                       const QByteArray& captcha)
{
    if (m_screen)
        m_screen->didInterruptLoginWithCaptchaData(captcha);
}

void SchoolLoginSecurityCenterClient::loginToSecurityCenterDidFailToInitForLogin(YbVexoSecurityCenterLoginAgent&,
                                                                                const QString& reason)
{
    if (m_screen)
        m_screen->loginToSecurityCenterDidFailToInitForLogin(reason);
}
