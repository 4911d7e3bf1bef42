#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// One class or grade node of a unit (table `class`).
struct ClassInfo {
    // Grade of a class that was taken out of its grade.
    static constexpr std::uint64_t kDetachedGrade = 100000000;

    std::uint32_t dwClassId = 0;
    QString strClassName = QStringLiteral("");
    QString strShortName = QStringLiteral("");
    // The node above: the grade; 0 at the top.
    std::uint32_t dwGrade = 0;
    std::uint32_t dwType = 0;
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwGid = 0;
    std::uint32_t dwGid1 = 0;
    std::uint32_t dwUnitId = 0;
    std::uint64_t dwUsercount = 0;
    std::uint64_t qwManager1 = 0;
    std::uint64_t qwManager2 = 0;

    // The full name, else the short name, else "".
    QString name() const;

    // A class from the class service's record ("id", "name", "shortname", "gid", "manager1",
    // "manager2", "usercount"); grade, type, time and the second group id stay 0.
    static std::shared_ptr<ClassInfo> instanceFromJsonOfDict(const QVariantMap& dict, std::uint32_t unitId);
};

using ClassInfoPtr = std::shared_ptr<ClassInfo>;
