#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// One identity of the user (one user id in one unit): an entry of the office platform's identity
// list. Texts the entry lacks stay null.
struct RoleInfo {
    std::uint64_t qwUid = 0;
    QString strUserName;
    // 1 staff, 2 student, 3 parent.
    std::uint32_t dwType = 0;
    QString strWorkId;
    QString strStudentId;
    QString strDuty;
    QString strMobilePhone;
    QString strEmail;
    std::uint32_t dwSysAvatar = 1;
    std::uint32_t dwUnitId = 0;
    QString strUnitName;
    std::uint32_t dwUnitType = 0;
    QString strJoinDate;

    bool operator==(const RoleInfo&) const = default;

    // The identity of one dictionary of the list; nothing for a missing dictionary. Numeric keys
    // take a JSON number or a text of decimal digits.
    static std::optional<RoleInfo> roleInfoWithDictionary(const std::optional<QVariantMap>& dictionary);
    // The localised name of the identity's type; "" for an unknown type.
    QString typeName() const;
};

using RoleInfoList = QList<RoleInfo>;
Q_DECLARE_METATYPE(RoleInfo)
