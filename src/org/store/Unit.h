#pragma once

#include <QString>

#include <cstdint>
#include <memory>

// One organisational unit: the school or a unit under it (table `unit`).
struct Unit {
    std::uint32_t dwUnitId = 0;
    QString strUnitCode = QStringLiteral("");
    QString strUnitName = QStringLiteral("");
    QString strShortName = QStringLiteral("");
    std::uint32_t dwUpdateTime = 0;
    std::uint32_t dwUnitType = 0;
    std::uint32_t dwParentId = 0;
    std::uint32_t dwSeq = 99;
    // The server record's "master"; kept in memory only, never stored.
    QString strMaster = QStringLiteral("");

    // The full name, else the short name, else "".
    QString name() const;
    // -1, 0 or 1 as this unit's position is below, equal to or above the other's.
    int compareUnitBySeq(const Unit& other) const;
};

using UnitPtr = std::shared_ptr<Unit>;
