#include "devserver/core/detail/RegistrationModel.h"

#include "devserver/core/detail/SessionStore.h"

#include <QJsonObject>

namespace devserver::detail {

Directory::Member RegistrationModel::findStudent(quint64 unitId, const QString& legalName, const QString& idCardNo) const
{
    if (unitId != m_directory.unit().id)
        return {};
    for (const Person& person : m_directory.people()) {
        if (person.name != legalName)
            continue;
        for (const Identity& identity : person.identities)
            if (identity.type == Identity::Student && identity.idCardNo.compare(idCardNo, Qt::CaseInsensitive) == 0)
                return m_directory.findUid(identity.uid);
    }
    return {};
}

void RegistrationModel::sendCode(const QString& phone)
{
    m_smsCodes.insert(phone, m_testSmsCode.isEmpty() ? SessionStore::randomDigits(6) : m_testSmsCode);
}

bool RegistrationModel::takeCode(const QString& phone, const QString& code)
{
    const auto it = m_smsCodes.constFind(phone);
    if (it == m_smsCodes.cend() || code.isEmpty() || *it != code)
        return false;
    m_smsCodes.erase(it);
    return true;
}

QJsonObject RegistrationModel::smsCodes() const
{
    QJsonObject codes;
    for (auto it = m_smsCodes.cbegin(); it != m_smsCodes.cend(); ++it)
        codes.insert(it.key(), it.value());
    return codes;
}

QJsonArray RegistrationModel::appeals() const
{
    QJsonArray list;
    for (const Appeal& appeal : m_appeals) {
        QJsonObject entry{{QStringLiteral("type"), appeal.type},
                          {QStringLiteral("username"), appeal.username},
                          {QStringLiteral("idcardno"), appeal.idCardNo},
                          {QStringLiteral("mobilephone"), appeal.mobile}};
        if (appeal.specialty)
            entry.insert(QStringLiteral("specialty"), *appeal.specialty);
        list.append(entry);
    }
    return list;
}

QJsonArray RegistrationModel::signUps() const
{
    QJsonArray list;
    for (const SignUp& signUp : m_signUps)
        list.append(QJsonObject{{QStringLiteral("uid"), qint64(signUp.uid)},
                                {QStringLiteral("wem_uid"), qint64(signUp.wemUid)},
                                {QStringLiteral("wem_account"), signUp.account}});
    return list;
}

} // namespace devserver::detail
