#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

// One department of a unit (table `dept`); a department is (dwDeptId, dwUnitId).
struct Dept {
    // Parent id of a department the synchronisation took out of its parent.
    static constexpr std::uint32_t kDetachedParentId = 100000000;

    std::uint32_t dwDeptId = 0;
    QString strDeptName = QStringLiteral("");
    QString strShortName = QStringLiteral("");
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwGid = 0;
    std::uint32_t dwUnitId = 0;
    // 0 for a top department of the unit.
    std::uint32_t dwParentId = 0;
    std::uint64_t qwManagerId = 0;
    bool bAllowGroup = false;
    bool bAllowBatch = false;
    std::uint32_t dwSeq = 99;
    std::uint64_t dwSubCount = 0;
    // Direct members after calcDeptUserCount(); subtree totals after a download.
    std::uint64_t dwUserCount = 0;

    // The full name, else the short name, else "".
    QString name() const;
    int compareDeptBySeq(const Dept& other) const;

    // A department from the version-based service's record ("id", "name", "shortname", "gid",
    // "manageruid", "allow_group", "allow_batch", "seq"); a missing or null key gives 0, false or
    // "" (so a missing "seq" is 0). Time, parent and counts keep their defaults.
    static std::shared_ptr<Dept> instanceFromJsonOfDict(const QVariantMap& dict, std::uint32_t unitId);
};

using DeptPtr = std::shared_ptr<Dept>;
