#include "login/kiv/JobNumberForms.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <QCryptographicHash>

QString JobNumberForms::unitCodeOfJobNumberLogin()
{
    return zq_fileConfigUnitCode(ZqBaseFileConfigManager::shareManager().organizationConfigAttributes()).toString();
}

bool JobNumberForms::jobNumberContainsUnitCode(const QString& jobNumber)
{
    return jobNumber.contains(QLatin1Char('@'));
}

QString JobNumberForms::reportUserNameOfJobNumber(const QString& jobNumber)
{
    if (jobNumberContainsUnitCode(jobNumber))
        return jobNumber;
    return jobNumber + QStringLiteral("@") + unitCodeOfJobNumberLogin();
}

QString JobNumberForms::encryptJobNumberPassowrd(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha1).toHex());
}
