// What the login screen remembers between attempts: the saved accounts of both kinds, the
// ticket of a remembered login and the identity chosen for a remembered account.
#include "login/controller/SchoolLoginViewController.h"

#include "login/kiv/JobNumberForms.h"
#include "login/session/LoginAccountStore.h"

#include "foundation/common_framework/YbCommonFunc.h"

#include "uikit/UITextField.h"

namespace {

bool isBlankTicketText(const QString& text)
{
    return YbCommonFunc::stringIsNullOrEmpty(text);
}

} // namespace

SchoolLoginViewController::UserConfigPtr SchoolLoginViewController::getLastLoginAccount()
{
    return LoginAccountStore::current()->getLastUserConfig();
}

SchoolLoginViewController::JobNumberConfigPtr SchoolLoginViewController::getLastLoginJobNumber()
{
    return LoginAccountStore::current()->getLatestJobNumberConfig();
}

void SchoolLoginViewController::loadAllAccount()
{
    setArrAccount(LoginAccountStore::current()->getAllUserConfig());
}

void SchoolLoginViewController::loadAllJobNumber()
{
    setArrJobNumber(LoginAccountStore::current()->getAllJobNumberConfig());
}

void SchoolLoginViewController::setArrAccount(const QList<UserConfigPtr>& accounts)
{
    m_arrAccount = accounts;
    updateShowUserListButton();
}

void SchoolLoginViewController::setArrJobNumber(const QList<JobNumberConfigPtr>& jobNumbers)
{
    m_arrJobNumber = jobNumbers;
    updateShowUserListButton();
}

SchoolLoginViewController::UserConfigPtr SchoolLoginViewController::accountAtIndex(qint64 index) const
{
    return index >= 0 && index < m_arrAccount.size() ? m_arrAccount.at(index) : nullptr;
}

SchoolLoginViewController::JobNumberConfigPtr SchoolLoginViewController::jobNumberConfgAtIndex(qint64 index) const
{
    return index >= 0 && index < m_arrJobNumber.size() ? m_arrJobNumber.at(index) : nullptr;
}

void SchoolLoginViewController::addToArrTopAccount(const UserConfigPtr& account)
{
    m_arrAccount.prepend(account);
    updateShowUserListButton();
}

void SchoolLoginViewController::addToArrTopJobNumber(const JobNumberConfigPtr& jobNumber)
{
    m_arrJobNumber.prepend(jobNumber);
    updateShowUserListButton();
}

void SchoolLoginViewController::removeAccountAtIndex(qint64 index)
{
    if (index >= 0 && index < m_arrAccount.size())
        m_arrAccount.removeAt(index);
    updateShowUserListButton();
}

void SchoolLoginViewController::removeJobNumberAtIndex(qint64 index)
{
    if (index >= 0 && index < m_arrJobNumber.size())
        m_arrJobNumber.removeAt(index);
    updateShowUserListButton();
}

qint64 SchoolLoginViewController::getAccountIndexFromArrByName(const QString& name) const
{
    const QString revised = reviseResultOfName(name);
    for (qint64 i = 0; i < m_arrAccount.size(); ++i)
        if (m_arrAccount.at(i)->strAccount() == revised)
            return i;
    return kNotFound;
}

qint64 SchoolLoginViewController::getJobNumberIndexFromArrByName(const QString& name) const
{
    const QString revised = reviseResultOfName(name);
    for (qint64 i = 0; i < m_arrJobNumber.size(); ++i)
        if (reviseResultOfName(m_arrJobNumber.at(i)->strJobNumber()) == revised)
            return i;
    return kNotFound;
}

QString SchoolLoginViewController::reviseResultOfName(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto isBlankChar = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && isBlankChar(text.at(begin)))
        ++begin;
    while (end > begin && isBlankChar(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin).toLower();
}

void SchoolLoginViewController::reviseNamePasswordInput()
{
    m_tfName->setText(reviseResultOfName(m_tfName->text()));
}

bool SchoolLoginViewController::saveAccountConfig(const UserConfig& account)
{
    return LoginAccountStore::current()->saveUserConfig(account);
}

bool SchoolLoginViewController::saveJobNumberConfig(const JobNumberConfig& jobNumber)
{
    return LoginAccountStore::current()->saveJobNumberConfig(jobNumber);
}

void SchoolLoginViewController::clearAccountTicketLoginInfo()
{
    m_ullWemUid = 0;
    m_strAccountLoginTicket = QStringLiteral("");
    m_strAccountLoginBlowfish = QStringLiteral("");
}

void SchoolLoginViewController::clearAppointedCharLoginInfo()
{
    m_charAccountLogin.reset();
    m_strAccountLoginName = QStringLiteral("");
}

void SchoolLoginViewController::clearJobNumberTicketLoginInfo()
{
    m_strJobNumLoginTicket = QStringLiteral("");
    m_strJobNumLoginBlowfish = QStringLiteral("");
}

bool SchoolLoginViewController::isAccountTicketLoginInfoSet() const
{
    return !isBlankTicketText(m_strAccountLoginTicket);
}

bool SchoolLoginViewController::isJobNumberTicketLoginInfoSet() const
{
    return !isBlankTicketText(m_strJobNumLoginTicket);
}

bool SchoolLoginViewController::isTicketLoginInfoSetOnAccount(const UserConfig& account)
{
    return !isBlankTicketText(account.strTicket()) && !isBlankTicketText(account.strBlowFish());
}

bool SchoolLoginViewController::isTicketLoginInfoSetOnJobNumber(const JobNumberConfig& jobNumber)
{
    return isTicketLoginInfoSetOnAccount(jobNumber);
}

bool SchoolLoginViewController::allowAutoLoginForAccount(const UserConfigPtr& account)
{
    return account && account->bAutoLogin() && isTicketLoginInfoSetOnAccount(*account);
}

bool SchoolLoginViewController::allowAutoLoginForJobNumber(const JobNumberConfigPtr& jobNumber)
{
    return jobNumber && jobNumber->bAutoLogin() && isTicketLoginInfoSetOnJobNumber(*jobNumber);
}

QString SchoolLoginViewController::unitCodeOfJobNumberLogin()
{
    return JobNumberForms::unitCodeOfJobNumberLogin();
}

bool SchoolLoginViewController::jobNumberContainsUnitCode(const QString& text)
{
    return JobNumberForms::jobNumberContainsUnitCode(text);
}
