#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// One identity of the user: a user id in one unit, with its type (1 staff, 2 student,
// 3 parent) and a few profile fields, as the platform's identity list names them. Plain value:
// texts empty, numbers 0 and the system avatar 1 when new.
struct RoleInfo {
    // The unit an identity belongs to, as the identity list describes it.
    struct UnitInfo {
        std::uint32_t dwUnitId = 0;
        QString strUnitName = QStringLiteral("");
        std::uint32_t dwUnitType = 0;
        QString strUnitCode = QStringLiteral("");

        friend bool operator==(const UnitInfo&, const UnitInfo&) = default;
    };

    std::uint64_t qwUid = 0;
    QString strUserName = QStringLiteral("");
    std::int32_t dwType = 0;
    QString strWorkId = QStringLiteral("");
    QString strStudentId = QStringLiteral("");
    QString strDuty = QStringLiteral("");
    QString strMobilePhone = QStringLiteral("");
    QString strEmail = QStringLiteral("");
    std::int32_t dwSysAvatar = 1;
    std::uint32_t dwUnitId = 0;
    QString strUnitName = QStringLiteral("");
    std::int32_t dwUnitType = 0;
    QString strJoinDate = QStringLiteral("");
    UnitInfo unitInfo;

    // An identity from one entry of the identity list ("uid", "username", "type", "unitid", ...;
    // the unit record from "unitid", "unitname", "unittype" and "unitcode"); a null value counts
    // as absent. Nothing when the value is not a dictionary.
    static std::optional<RoleInfo> roleInfoWithDictionary(const QVariant& value);

    // The localised name of the type; empty for a type other than 1, 2 and 3.
    QString typeName() const;

    friend bool operator==(const RoleInfo&, const RoleInfo&) = default;
};
