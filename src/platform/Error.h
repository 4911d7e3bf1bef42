#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace platform {

// An error value in the manner of the phone platform's errors: a string domain, an integer
// code and a map of further information. The well-known keys are those of the platform, so
// information read from stored or server data keeps its meaning.
struct Error {
    static inline const QString kLocalizedDescriptionKey = QStringLiteral("NSLocalizedDescription");
    static inline const QString kLocalizedFailureReasonKey = QStringLiteral("NSLocalizedFailureReason");
    static inline const QString kLocalizedRecoverySuggestionKey = QStringLiteral("NSLocalizedRecoverySuggestion");
    static inline const QString kLocalizedRecoveryOptionsKey = QStringLiteral("NSLocalizedRecoveryOptions");
    static inline const QString kUnderlyingErrorKey = QStringLiteral("NSUnderlyingError");

    QString domain;
    qint64 code = 0;
    QVariantMap userInfo;

    // Builds an error with the texts a user may be shown; empty texts are left out.
    static Error make(const QString& domain, qint64 code, const QString& description,
                      const QString& failureReason = {}, const QString& recoverySuggestion = {},
                      const QStringList& recoveryOptions = {});

    // The description from the information, else a generic text naming domain and code.
    QString localizedDescription() const;
    QString localizedFailureReason() const;
    QString localizedRecoverySuggestion() const;
    QStringList localizedRecoveryOptions() const;

    friend bool operator==(const Error& a, const Error& b)
    {
        return a.domain == b.domain && a.code == b.code && a.userInfo == b.userInfo;
    }
};

} // namespace platform
