#include "platform/Error.h"

namespace platform {

Error Error::make(const QString& domain, qint64 code, const QString& description,
                  const QString& failureReason, const QString& recoverySuggestion,
                  const QStringList& recoveryOptions)
{
    Error error{domain, code, {}};
    if (!description.isEmpty())
        error.userInfo.insert(kLocalizedDescriptionKey, description);
    if (!failureReason.isEmpty())
        error.userInfo.insert(kLocalizedFailureReasonKey, failureReason);
    if (!recoverySuggestion.isEmpty())
        error.userInfo.insert(kLocalizedRecoverySuggestionKey, recoverySuggestion);
    if (!recoveryOptions.isEmpty())
        error.userInfo.insert(kLocalizedRecoveryOptionsKey, recoveryOptions);
    return error;
}

QString Error::localizedDescription() const
{
    const QString description = userInfo.value(kLocalizedDescriptionKey).toString();
    if (!description.isEmpty())
        return description;
    return QStringLiteral("The operation couldn't be completed. (%1 error %2.)").arg(domain).arg(code);
}

QString Error::localizedFailureReason() const
{
    return userInfo.value(kLocalizedFailureReasonKey).toString();
}

QString Error::localizedRecoverySuggestion() const
{
    return userInfo.value(kLocalizedRecoverySuggestionKey).toString();
}

QStringList Error::localizedRecoveryOptions() const
{
    return userInfo.value(kLocalizedRecoveryOptionsKey).toStringList();
}

} // namespace platform
