#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

// The profile fields that every kind of person has. Plain data: a record is built, filled and
// then shared read-only (the user-info cache hands out records to every thread), so whoever
// changes one changes a copy.
//
// A text is "" when the person has none and a null QString when no value was given (a JSON
// null, a NULL column); the user table keeps the difference.
struct BaseDetailInfo {
    std::uint64_t qwUid = 0;
    QString strUserName = QStringLiteral("");
    QString strSpell1 = QStringLiteral("");
    QString strSpell2 = QStringLiteral("");
    QString strNickName = QStringLiteral("");
    // The note name that the login user gave this person; only the friend list delivers it.
    QString strNoteName = QStringLiteral("");
    QString strSignature = QStringLiteral("");
    // The built-in avatar the person chose; 0 for an uploaded one.
    std::uint32_t dwSysAvatar = 0;
    std::uint32_t dwAvatarChange = 0;
    std::uint32_t dwSex = 0;
    std::uint64_t dwBlood = 0;
    QString strBirthDay = QStringLiteral("");
    QString strMobilePhone = QStringLiteral("");
    QString strTelePhone = QStringLiteral("");
    QString strHomepage = QStringLiteral("");
    QString strDescription = QStringLiteral("");
    QString strEmail = QStringLiteral("");
    QString strAddress = QStringLiteral("");
    QString strFax = QStringLiteral("");
    QString strPostCode = QStringLiteral("");
    bool bIsNeedUpdateAvatar = false;
    QString avatarcheckcode = QStringLiteral("");
    std::uint32_t dwUpdateTime = 0;
    QString strPolitical = QStringLiteral("");
    bool isActive = false;
    std::uint64_t contactOpenFlag = 0;
    QString strExtra1 = QStringLiteral("");
    QString strExtra2 = QStringLiteral("");
    QString strExtra3 = QStringLiteral("");
    QString strProvince = QStringLiteral("");
    QString strCity = QStringLiteral("");

    bool operator==(const BaseDetailInfo&) const = default;

    // A number unchanged, a text read as a decimal number, anything else (or a text that is no
    // number) an invalid QVariant. How "blood" and "unitid" accept numbers sent as texts.
    static QVariant numberFromatWithObject(const QVariant& object);
};
